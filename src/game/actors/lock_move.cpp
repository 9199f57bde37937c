/*
 * Freezes a creature for the length of an animator state and undoes a move that ended in a wall.
 * Both behaviours go through SetLocked, which switches the body, the path agent, the controller
 * and the animator's update mode together. LockMove locks on entry and unlocks on exit,
 * remembering a free position in between; LockMoveDisable only unlocks. The collision damage and
 * immortality flags are outside SetLocked, and LockMove sets and clears them itself.
 */
#include "game/actors/lock_move.h"

#include "game/actors/controller.h"
#include "game/actors/creature.h"
#include "platform/navigation/path_agent.h"
#include "platform/physics/physics.h"

namespace gloam {

REFLECT(LockMove, StateBehaviour) {
    FIELDS(changeBodyType, damageOnCollisionEnter, immortal, disableOnExit, overlapRange);
}
REFLECT(LockMoveDisable, StateBehaviour) {
    FIELDS(changeBodyType);
}

namespace {

constexpr LayerMask kWallsAndObstacles = LayerMask::Of({8, 21});
constexpr LayerMask kEverythingSolid = kWallsAndObstacles | LayerMask::Of({25});
constexpr float kFreeRadius = 0.2f;
constexpr float kOriginSqrLength = 1e-10f;

// Empty for a figure without a controller, such as a preview.
Ref<Controller> SetLocked(Animator& animator, bool locked, bool changeBodyType) {
    const Ref<Controller> controller = animator.GetComponent<Controller>();
    const Ref<Body> body = animator.GetComponent<Body>();
    // Nothing is touched unless both parts exist, and the empty result tells the callers to stop.
    if (!controller || !body) return {};
    if (changeBodyType) {
        body->type = locked ? Body::Type::fixed : Body::Type::dynamic;
        if (const auto agent = animator.GetComponent<PathAgent>()) agent->enableRotation = agent->canMove = !locked;
    }
    // Stops leftover speed from carrying on a body that is not static while the controller is
    // locked.
    if (locked && !body->IsStatic()) body->SetVelocity({});
    controller->canMove = !locked;
    animator.updateMode = locked ? Animator::UpdateMode::physics : Animator::UpdateMode::normal;
    return controller;
}

}  // namespace

void LockMove::OnStateEnter(Ref<Animator> animator, const AnimatorStateInfo&, int) {
    // Taken before the lock. If a wall is within 0.2, the position from an earlier entry is kept.
    if (!Physics::OverlapCircle(animator->Position2D(), kFreeRadius, kWallsAndObstacles))
        oldPosition_ = animator->Position2D();
    const Ref<Controller> controller = SetLocked(*animator, true, changeBodyType);
    if (!controller) return;
    if (damageOnCollisionEnter) controller->damageOnColliderEnter = true;
    if (immortal) controller->_creature->Immortal = true;
}

void LockMove::OnStateExit(Ref<Animator> animator, const AnimatorStateInfo&, int) {
    if (!disableOnExit) return;
    const Ref<Controller> controller = SetLocked(*animator, false, changeBodyType);
    if (!controller) return;
    if (damageOnCollisionEnter) controller->damageOnColliderEnter = false;
    // Cleared only by a behaviour that sets it, so other states leave immortality alone.
    if (immortal) controller->_creature->Immortal = false;
    // A creature that never stood free at a state's start has nowhere to go back to: it stays.
    if (oldPosition_ && EndedInWall(*oldPosition_, animator->Position2D()))
        animator->Owner()->SetPosition(*oldPosition_);
}

bool LockMove::EndedInWall(Vec2 start, Vec2 position) const {
    // The line also catches a thin wall that the creature passed through completely; the circle
    // below looks only at where it ended.
    if (overlapRange <= 0) return static_cast<bool>(Physics::Linecast(start, position, kEverythingSolid));
    // The circle test never sends a creature to the origin, which it reads as "never stood free".
    if (start.SqrLength() < kOriginSqrLength) return false;
    const Ref<Collider> wall = Physics::OverlapCircle(position, overlapRange, kEverythingSolid);
    // A trigger has no solid surface, so standing in one is not being stuck.
    return wall && !wall->IsTrigger();
}

void LockMoveDisable::OnStateEnter(Ref<Animator> animator, const AnimatorStateInfo&, int) {
    SetLocked(*animator, false, changeBodyType);
}

}  // namespace gloam
