// Animator state behaviours that hold a creature still while an animation moves it, and let it go again.
#pragma once

#include "platform/animation/state_behaviour.h"

namespace gloam {

// When the state ends, a creature that it carried into a wall is put back where it last stood free.
class LockMove : public StateBehaviour {
public:
    bool changeBodyType = false;  // the body is static for the state, and the path agent rests
    bool damageOnCollisionEnter = false;
    bool immortal = false;
    bool disableOnExit = true;  // when false, a later state must release the locks
    float overlapRange = 0;     // above 0 the wall test is a circle of this radius, else a ray along the way

    void OnStateEnter(Ref<Animator> animator, const AnimatorStateInfo& state, int layer) override;
    void OnStateExit(Ref<Animator> animator, const AnimatorStateInfo& state, int layer) override;

private:
    // Whether the move from the start to the position went into a wall.
    bool EndedInWall(Vec2 start, Vec2 position) const;

    std::optional<Vec2> oldPosition_;
};

// Releases the locks when its state starts.
class LockMoveDisable : public StateBehaviour {
public:
    bool changeBodyType = false;

    void OnStateEnter(Ref<Animator> animator, const AnimatorStateInfo& state, int layer) override;
};

}  // namespace gloam
