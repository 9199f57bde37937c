// The state of a boss's running attack, which ends at the first obstacle.
#pragma once

#include "game/ai/mb_staing.h"

namespace gloam {

class MB_StaingRunAttack : public MB_Staing {
public:
    bool ready = false;  // has already been stopped in this run

    void OnStateEnter(Ref<Animator> animator, const AnimatorStateInfo& state, int layer) override;
    void OnStateUpdate(Ref<Animator> animator, const AnimatorStateInfo& state, int layer) override;
    void OnStateExit(Ref<Animator> animator, const AnimatorStateInfo& state, int layer) override;

private:
    void SetRunning(Animator& animator, bool running);
};

}  // namespace gloam
