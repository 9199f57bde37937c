/*
 * Lets a mechanism be used again after a pause, swapping its ready and spent looks. OnUseDisable
 * starts the pause, and Condition turns users away until it is over.
 */
#include "game/world_objects/rearming_mechanism.h"

#include "game/actors/creature.h"
#include "game/actors/feedback.h"
#include "game/world_objects/iuo.h"
#include "game/world_objects/object_helpers.h"

namespace gloam {

REFLECT(RearmingMechanism, IUO) {
    FIELDS(disableOnUse, enableOnUse, timeUseOffset);
}

void RearmingMechanism::ShowSpent(bool spent) {
    feedback::Show(disableOnUse, !spent);
    feedback::Show(enableOnUse, spent);
}

void RearmingMechanism::OnUseDisable() {
    ShowSpent(true);
    used = true;
    readyAt_ = Time::Now() + timeUseOffset;
}

bool RearmingMechanism::Condition(Ref<Creature> /*t*/) {
    if (Time::Now() <= readyAt_) return false;
    // Accepting a user also re-arms the mechanism, so this test has a side effect.
    if (std::exchange(used, false)) ShowSpent(false);
    return true;
}

void RearmingMechanism::OnPhysicsStep() {
    if (!IsShown(disableOnUse) && Time::Now() > readyAt_) ShowSpent(false);
}

}  // namespace gloam
