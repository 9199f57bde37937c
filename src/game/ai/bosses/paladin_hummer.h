// The paladin's thrown hammer. It spins out toward the hero, grinds whatever is near, and flies back to the hand.
// Its damage is a share of the victim's health.
#pragma once

#include "game/core/c.h"
#include "platform/scene/scene.h"

namespace gloam {

class BossAI_Paladin;
class Body;

class PaladinHummer : public Component {
public:
    Ref<SceneObject> hummer;  // the picture that spins
    Ref<BossAI_Paladin> parent;
    c::Factions targetFaction = c::Factions::Human;
    float timeToActive = 2;  // seconds of the way out
    bool follow = false;     // it goes for where the hero is, rather than where he stood at the throw

    void OnEnable() override;
    void OnFrame() override;
    void OnTriggerEnter(Ref<Collider> other) override;
    void SendDamage(Ref<Collider> collider, float percent) const;

private:
    Routine TimedDamage();
    void FlyTo(Vec2 goal, float pull);

    Ref<Body> rigid_;
    Ref<SceneObject> target_;
    Vec2 targetPos_;
    float time_ = 0;
};

}  // namespace gloam
