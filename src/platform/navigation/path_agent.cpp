/*
 * Moves an object towards its destination one physics step at a time. Each step measures what the
 * last one achieved, refreshes the current leg from the active PathGrid, then steers towards the
 * leg's waypoint and walks. The measuring must come first, since it needs the steering and the
 * starting point of the previous step, which Steer and Walk replace.
 */
#include "platform/navigation/path_agent.h"

#include "platform/common/direction.h"
#include "platform/navigation/path_grid.h"
#include "platform/physics/body.h"

namespace gloam {
namespace {

constexpr int kAfterTheBrains = 100;
constexpr int kStepsPerPlan = 10;
constexpr float kWaypointReach = 0.3f;
constexpr float kDestinationJump = 1;        // a destination that moved this far is planned for at once
constexpr float kCloseQuarters = 0.5f;       // this near to slowing down, any clear line to the destination will do
constexpr float kSecondsToFullSpeed = 0.1f;  // also how quickly it changes course
constexpr float kThere = 0.001f;

// What Distance measures through space, for points in the plane: the depth's zero adds nothing to the sum.
float DistanceInPlane(Vec2 a, Vec2 b) {
    return (a - b).Length();
}

}  // namespace

REFLECT_ENUM(PathAgent::Arrival, stop, exact);
REFLECT(PathAgent, Component) {
    FIELDS(canMove, maxSpeed, enableRotation, rotationSpeed, frontAngle, radius, slowdownDistance, endReachedDistance,
           arrival, constrainInsideGraph);
    type.Order(kAfterTheBrains);
}

void PathAgent::ClearPath() {
    leg_.reset();
    reachedEnd_ = false;
    steering_ = {};
}

void PathAgent::OnDisable() {
    ClearPath();
    // Otherwise the way the object was moved while disabled would count as walking in the first
    // step afterwards.
    walkedFrom_.reset();
    velocity_ = {};
}

void PathAgent::OnPhysicsStep() {
    const Vec2 position = Position2D();
    MeasureVelocity(position);
    // kNoDestination is infinite and so ends here, before any distance is worked out from it.
    if (!std::isfinite(destination.x) || !std::isfinite(destination.y)) return ClearPath();

    UpdateLeg(position);
    if (!leg_) return;
    const Vec2 toWaypoint = leg_->waypoint - position;
    reachedEnd_ = leg_->isLast && toWaypoint.Length() <= std::max(endReachedDistance, kThere);
    // With the default distances, an exact arrival reports the end at 0.2 but walks on until 0.001
    // is left.
    const bool rests = reachedEnd_ && (arrival == Arrival::stop || toWaypoint.Length() <= kThere);
    // The leg and reachedEnd_ are already up to date here, so an agent that may not move still has
    // a path and can report its end.
    if (rests || !canMove || maxSpeed <= 0) {
        steering_ = {};
        return;
    }
    Steer(toWaypoint, leg_->isLast);
    Walk(position);
}

// Being pushed or teleported is not walking, so it is never more than the agent tried for.
void PathAgent::MeasureVelocity(Vec2 position) {
    // Taking the mark also clears it, so a step without a Walk makes the next velocity zero.
    const auto from = std::exchange(walkedFrom_, std::nullopt);
    velocity_ = from ? ((position - *from) / Time::kStep).ClampedTo(steering_.Length()) : Vec2{};
}

void PathAgent::UpdateLeg(Vec2 position) {
    const Ref<PathGrid> grid = PathGrid::Active();
    if (!grid) {
        leg_ = RouteLeg{destination};
        return;
    }

    // The countdown stands first so that the short-circuit cannot skip it. A new plan is also due
    // without a leg, after the destination jumps, or near a waypoint that is not the last.
    const bool isDue = --stepsToPlan_ <= 0 || !leg_ ||
                       DistanceInPlane(destination, plannedDestination_) > kDestinationJump ||
                       (!leg_->isLast && DistanceInPlane(position, leg_->waypoint) < kWaypointReach);
    if (isDue) {
        // With the defaults this is within 0.6 + 0.5 = 1.1 of the destination, where the plan is
        // made with no distance kept from corners.
        const bool isClose =
            DistanceInPlane(position, destination) < std::max(slowdownDistance, endReachedDistance) + kCloseQuarters;
        // When no leg comes back the old one is kept, and a countdown that has run out asks again
        // in the next step.
        if (const auto leg = grid->Planner().Plan(position, destination, isClose ? 0 : radius)) {
            // A first plan, also after ClearPath, gets a count from 1 to 10 out of the grid, which
            // spreads the agents' planning over the steps.
            stepsToPlan_ = leg_ ? kStepsPerPlan : grid->FirstPlanSteps(kStepsPerPlan);
            leg_ = leg;
            plannedDestination_ = destination;
        }
    }
    // The destination may drift by up to kDestinationJump without a new plan, so the final
    // waypoint follows it in every step.
    if (leg_ && leg_->atDestination) leg_->waypoint = destination;
}

void PathAgent::Steer(Vec2 toWaypoint, bool lastLeg) {
    const float distance = toWaypoint.Length();
    const bool slows = lastLeg && distance < slowdownDistance;
    // Slows along a square root: at maxSpeed 1 and slowdownDistance 0.6, a distance of 0.15 gives
    // speed 0.5. The second limit keeps one step from overshooting the waypoint. A
    // slowdownDistance of 0 never slows, so it is never divided by.
    const float speed =
        std::min(slows ? maxSpeed * std::sqrt(distance / slowdownDistance) : maxSpeed, distance / Time::kStep);
    const Vec2 wanted = DirectionOf(toWaypoint, distance) * speed;
    // Reaching full speed from rest takes kSecondsToFullSpeed. The final clamp is not smoothed, so
    // braking near the end is not delayed.
    steering_ = MoveTowards(steering_, wanted, maxSpeed * Time::kStep / kSecondsToFullSpeed).ClampedTo(speed);
}

void PathAgent::Walk(Vec2 position) {
    Vec2 target = position + steering_ * Time::kStep;
    if (const Ref<PathGrid> grid = constrainInsideGraph ? PathGrid::Active() : nullptr) {
        const Vec2i cell = CellAt(position);
        // Applies just to an agent on a walkable cell, so one that is already in a blocked cell
        // can still walk out.
        if (grid->IsWalkable(cell) && !grid->IsWalkable(CellAt(target))) target = NearestInCell(cell, target, kThere);
    }

    // Zero steering has no direction, so the object keeps its angle.
    const bool turns = enableRotation && steering_ != Vec2{};
    const float angle =
        turns ? MoveTowardsAngle(Owner()->Angle(), steering_.Angle() - frontAngle, rotationSpeed * Time::kStep) : 0;

    if (!body_) body_ = GetComponent<Body>();
    if (body_) {
        body_->MovePosition(target);
        if (turns) body_->MoveAngle(angle);
    } else {
        Owner()->SetPosition2D(target);
        if (turns) Owner()->SetAngle(angle);
    }
    // The start of the step, not the target: the next step compares it with where the object
    // really ended up.
    walkedFrom_ = position;
}

}  // namespace gloam
