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
    // Shown by the clip while the spikes strike. Online only the owner runs the animator, and the other peers, who see
    // the parts that it moves, strike while this mark is shown.
    Ref<SceneObject> strikeMark;

    void StartParent();

    void OnFirstFrame() override;
    void OnPhysicsStep() override;
    void OnTriggerEnter(Ref<Collider> other) override;

private:
    bool followsOwner_ = false;

    void Strike(Creature& victim);
    float Bounded(float amount) const;
};

}  // namespace gloam
