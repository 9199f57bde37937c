/*
 * Sets the controller's speed modifier on entering an animator state and puts it to 1 on leaving,
 * whatever it was before; a figure without a controller is left alone.
 */
#include "game/ai/movement_slowdown.h"

#include "game/actors/controller.h"

namespace gloam {

REFLECT(MovementSlowdown, StateBehaviour) {
    FIELDS(speedModOnEnter);
}

void MovementSlowdown::OnStateEnter(Ref<Animator> animator, const AnimatorStateInfo&, int) {
    if (const auto controller = animator->GetComponent<Controller>()) controller->UpdateSpeedModifier(speedModOnEnter);
}

void MovementSlowdown::OnStateExit(Ref<Animator> animator, const AnimatorStateInfo&, int) {
    if (const auto controller = animator->GetComponent<Controller>()) controller->UpdateSpeedModifier(1);
}

}  // namespace gloam
