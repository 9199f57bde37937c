// Keeps a debuff on every creature of another side that stands in it.
#pragma once

#include "game/core/c.h"
#include "platform/scene/scene.h"

namespace gloam {

class Collider;
class Creature;
class Debuff;

class DeBuffZone : public Component {
public:
    Shared<Debuff> effect;
    bool removeOnExit = false;
    bool needBeVisible = false;  // only those who can see its centre
    c::Factions parentFaction = c::Factions::Human;

    // Takes a copy of the effect, which the zone's maker may then tune.
    void Init();

    void OnTriggerEnter(Ref<Collider> other) override;
    void OnTriggerStay(Ref<Collider> other) override;
    void OnTriggerExit(Ref<Collider> other) override;
    void OnDestroy() override;

private:
    bool IsAgainst(Ref<Creature> creature) const;
    void Afflict(Ref<Creature> creature) const;
    void Relieve(Ref<Creature> creature) const;
};

}  // namespace gloam
