// MB_Staing roots a creature while an animator state plays.
#pragma once

#include "platform/animation/state_behaviour.h"

namespace gloam {

class MB_Staing : public StateBehaviour {
public:
    bool lockOnUpdate = false;
    bool usePathfinder = true;  // holds the path agent rather than the controller's own movement
    bool useOnEnter = true;
    bool useOnExit = true;

    void OnStateEnter(Ref<Animator> animator, const AnimatorStateInfo& state, int layer) override;
    void OnStateUpdate(Ref<Animator> animator, const AnimatorStateInfo& state, int layer) override;
    void OnStateExit(Ref<Animator> animator, const AnimatorStateInfo& state, int layer) override;

private:
    void SetFree(Ref<Animator> animator, bool free) const;
};

}  // namespace gloam
