// MovementSlowdown slows a creature, and keeps it from attacking, while an animator state plays.
#pragma once

#include "platform/animation/state_behaviour.h"

namespace gloam {

class MovementSlowdown : public StateBehaviour {
public:
    float speedModOnEnter = 0.3f;

    void OnStateEnter(Ref<Animator> animator, const AnimatorStateInfo& state, int layer) override;
    void OnStateExit(Ref<Animator> animator, const AnimatorStateInfo& state, int layer) override;
};

}  // namespace gloam
