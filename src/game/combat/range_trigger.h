// The circle in which a creature or a homing projectile senses its enemies.
#pragma once

#include "game/core/c.h"
#include "platform/scene/scene.h"

namespace gloam {

class ArrowController;
class Creature;

class RangeTrigger : public Component {
public:
    std::vector<Ref<Creature>> targetsList;
    Ref<ArrowController> AC;                   // the projectile that carries the circle, if any
    c::Factions faction = c::Factions::Human;  // the carrier's own, which is never listed
    bool _containersIsTarget = false;          // a hint for the carrier's brain; the list holds only creatures

    float radius() const;
    // Drops those who are gone.
    void UpdateList();

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnTriggerEnter(Ref<Collider> other) override;
    void OnTriggerExit(Ref<Collider> other) override;

private:
    bool AwaitsLaunch() const;
};

}  // namespace gloam
