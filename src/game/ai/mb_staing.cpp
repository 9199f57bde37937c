#include "game/ai/mb_staing.h"

#include "game/ai/ai_controller.h"
#include "platform/navigation/path_agent.h"

namespace gloam {

REFLECT(MB_Staing, StateBehaviour) {
    FIELDS(lockOnUpdate, usePathfinder, useOnEnter, useOnExit);
}

void MB_Staing::OnStateEnter(Ref<Animator> animator, const AnimatorStateInfo& /*state*/, int /*layer*/) {
    if (useOnEnter) SetFree(animator, false);
}

void MB_Staing::OnStateUpdate(Ref<Animator> animator, const AnimatorStateInfo& /*state*/, int /*layer*/) {
    if (lockOnUpdate) SetFree(animator, false);
}

void MB_Staing::OnStateExit(Ref<Animator> animator, const AnimatorStateInfo& /*state*/, int /*layer*/) {
    if (useOnExit) SetFree(animator, true);
}

// A figure on show has no controller, and a monster that never walks has no agent.
void MB_Staing::SetFree(Ref<Animator> animator, bool free) const {
    const Ref<Controller> controller = animator->GetComponent<Controller>();
    if (!controller) return;
    controller->staing = free ? 1 : 0;
    const Ref<AIController> brain = controller.As<AIController>();
    if (!usePathfinder) {
        controller->canMove = free;
    } else if (brain && brain->_ai) {
        brain->_ai->canMove = free;
    }
}

}  // namespace gloam
