/*
 * Ties changes on the animated object to the entering and leaving of animator states. The
 * behaviours keep nothing between the two calls: each looks up the Controller beside the animator
 * again, and does nothing if there is none.
 */
#include "game/combat/combat_states.h"

#include "game/actors/controller.h"

namespace gloam {

REFLECT(HyperArmor, StateBehaviour) {
    FIELDS(useOnEnter, useOnExit);
}
REFLECT(DisableOnExit, StateBehaviour) {}
REFLECT(DashEffects, StateBehaviour) {}
REFLECT(CommitToSkill, StateBehaviour) {
    FIELDS(moveSpeed);
}

void HyperArmor::OnStateEnter(Ref<Animator> animator, const AnimatorStateInfo&, int) {
    if (const auto body = animator->GetComponent<Controller>(); body && useOnEnter) body->AnimHyperArmorState(true);
}

void HyperArmor::OnStateExit(Ref<Animator> animator, const AnimatorStateInfo&, int) {
    if (const auto body = animator->GetComponent<Controller>(); body && useOnExit) body->AnimHyperArmorState(false);
}

void DisableOnExit::OnStateExit(Ref<Animator> animator, const AnimatorStateInfo&, int) {
    animator->Owner()->SetActive(false);
}

void CommitToSkill::OnStateEnter(Ref<Animator> animator, const AnimatorStateInfo&, int) {
    const Ref<Controller> body = animator->GetComponent<Controller>();
    if (!body) return;
    // The lower speed wins, so a slow stance is not sped up: a moveSpeed of 0.5 in a stance of 0.4
    // gives 0.4.
    body->speed_mod = std::min(moveSpeed, body->StanceSpeed());
    body->_lockAttacks = true;
}

void CommitToSkill::OnStateExit(Ref<Animator> animator, const AnimatorStateInfo&, int) {
    const Ref<Controller> body = animator->GetComponent<Controller>();
    if (!body || !body->_creature) return;
    // Worked out anew, since the stance may have changed during the skill.
    body->speed_mod = body->StanceSpeed();
    body->_lockAttacks = false;
}

}  // namespace gloam
