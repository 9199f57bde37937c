/*
 * Toggles ActivatedGo at most once per physics step, when the elapsed time passes a running total.
 */
#include "game/world_objects/trap_enable_disable.h"

namespace gloam {

REFLECT(TrapEnableDisable, Component) {
    FIELDS(firstActiveDelay, timeEnabled, timeDisabled, ActivatedGo);
}

void TrapEnableDisable::OnPhysicsStep() {
    if (Time::PreciseNow() - createdAt_ - firstActiveDelay <= time) return;
    ActivatedGo->SetActive(!ActivatedGo->ActiveSelf());
    // Adding to the total, not to the current time, keeps late steps from shifting the schedule.
    time += ActivatedGo->ActiveSelf() ? timeEnabled : timeDisabled;
}

}  // namespace gloam
