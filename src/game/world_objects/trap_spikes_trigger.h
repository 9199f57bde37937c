// Strikes whatever enters its collider: spikes, whose clip switches that collider, and the damage zones of bosses.
#pragma once

#include "game/world_objects/trap_object.h"

namespace gloam {

class Animator;
class Collider;
class Controller;
class Creature;
class Debuff;

class TrapSpikesTrigger : public TrapObject {
public:
    float damage = 1;       // the flat part of a hit, and the least
    bool animator = false;  // it starts the animator on its object or above, late, so that neighbours are out of step
    float customTimeOffset = 0;  // 0 draws one
    float customSpeed = 1;
    float containersDamageModifier = 1;
    int customType = -1;  // the animator's "Index"; -1 draws 0 or 1
    Ref<Animator> parent;
    bool ignoreTrapsPowerMod = false;  // in a boss arena this also lifts the limit on a hit
    bool damageOnlyAI = false;
    Shared<Debuff> debuff;
    Ref<Controller> ParentDamageSource;  // is never hurt, and gets the credit

    void StartParent();

    void OnFirstFrame() override;
    void OnTriggerEnter(Ref<Collider> other) override;

private:
    void Strike(Creature& victim);
    float Bounded(float amount) const;
};

}  // namespace gloam
