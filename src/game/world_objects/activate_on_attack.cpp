/*
 * Finds the IUO once, caches it, and on a hit uses its UO if the IUO's Condition accepts the
 * attacker.
 */
#include "game/world_objects/activate_on_attack.h"

#include "game/actors/creature.h"
#include "game/world_objects/iuo.h"
#include "game/world_objects/usable_object.h"

namespace gloam {

REFLECT(ActivateOnAttack, Component) {
    FIELDS(IUO_parent);
}

void ActivateOnAttack::SetDamage(Ref<Creature> source) {
    if (!cachedIUO_ && IUO_parent) cachedIUO_ = GetComponentInParent<IUO>();
    if (!cachedIUO_) {
        cachedIUO_ = GetComponentInChildren<IUO>();
        if (!cachedIUO_) return;
        // Records that it came from the children, so a later search skips the parents.
        IUO_parent = false;
    }
    if (!cachedIUO_->Condition(source) || !cachedIUO_->UO) return;
    cachedIUO_->UO->OnUse();
    cachedIUO_->UO->WithdrawButton();
}

}  // namespace gloam
