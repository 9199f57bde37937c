/*
 * Drives a charge: entering the state sets up the run, a short ray ahead fires the stop trigger
 * once, and leaving the state undoes the set-up. The handlers of MB_Staing are not called, so its
 * flags have no effect here.
 */
#include "game/ai/mb_staing_run_attack.h"

#include "game/ai/bosses/boss_ai.h"
#include "platform/physics/physics.h"

namespace gloam {

REFLECT(MB_StaingRunAttack, MB_Staing) {}

namespace {
constexpr LayerMask kObstacles = LayerMask::Of({21, 25});
constexpr float kLookAhead = 1.5f;
constexpr float kCrashShake = 0.75f;
constexpr int kDynamicBody = 0;
constexpr int kStaticBody = 2;
}  // namespace

void MB_StaingRunAttack::OnStateEnter(Ref<Animator> animator, const AnimatorStateInfo&, int) {
    SetRunning(*animator, true);
}

void MB_StaingRunAttack::OnStateUpdate(Ref<Animator> animator, const AnimatorStateInfo&, int) {
    const SceneObject& runner = *animator->Owner();
    // The ray grows with the runner: a scale of 2 looks 3 units ahead.
    if (ready || !Physics::Raycast(runner.Position2D(), runner.Right(), kLookAhead * runner.LocalScale().x, kObstacles))
        return;
    ready = true;
    animator->SetTrigger("attackRunStop");
    if (const Ref<BossAI> boss = runner.GetComponent<BossAI>()) boss->ShakeScene(kCrashShake);
}

void MB_StaingRunAttack::OnStateExit(Ref<Animator> animator, const AnimatorStateInfo&, int) {
    SetRunning(*animator, false);
}

void MB_StaingRunAttack::SetRunning(Animator& animator, bool running) {
    // Set before the boss is looked up, so the next run can be stopped even on a figure without
    // BossAI.
    ready = !running;
    const Ref<BossAI> boss = animator.GetComponent<BossAI>();
    if (!boss) return;
    boss->staing = running ? 0 : 1;
    boss->ChangeRigidType(running ? kStaticBody : kDynamicBody);
}

}  // namespace gloam
