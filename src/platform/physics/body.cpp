/*
 * Keeps the motion asked of a body until a physics step takes it up. The setters here ignore
 * values that are not finite, and disabling the body clears whatever is pending, so it does not
 * resume an old move later.
 */
#include "platform/physics/body.h"

#include "platform/physics/physics_world.h"

namespace gloam {
namespace {

constexpr float kLeastMass = 0.0001f;

float AreaOf(const Convex& shape) {
    float twiceTheHull = 0;
    // Triangles fan out from the first point: a unit square adds up 1 + 1, halved to 1.
    for (int i = 2; i < shape.count; ++i) {
        twiceTheHull += Cross(shape.points[i - 1] - shape.points[0], shape.points[i] - shape.points[0]);
    }
    return std::abs(twiceTheHull) / 2 + kPi * shape.radius * shape.radius;
}

}  // namespace

REFLECT_ENUM(Body::Type, dynamic, kinematic, fixed);
REFLECT(Body, Component) {
    FIELDS(type, simulated, mass, autoMass, drag, angularDrag, freezePosition, freezeRotation);
}

void Body::SetVelocity(Vec2 velocity) {
    if (IsFinite(velocity) && !IsStatic()) velocity_ = velocity;
}

void Body::AddImpulse(Vec2 impulse) {
    if (IsDynamic()) SetVelocity(velocity_ + impulse / Mass());
}

void Body::MovePosition(Vec2 point) {
    if (IsFinite(point)) moveTarget_ = point;
}

void Body::MoveAngle(float degrees) {
    if (std::isfinite(degrees)) angleTarget_ = degrees;
}

float Body::Mass() const {
    float area = 0;
    if (autoMass && link_) {
        PhysicsWorld::Instance().Index();
        for (const ColliderLink* part : link_->colliders) area += part->trigger ? 0 : AreaOf(part->figure.convex);
    }
    // Without any solid area the set mass counts, and the floor keeps AddImpulse() from dividing
    // by zero.
    return std::max(area > 0 ? area : mass, kLeastMass);
}

void Body::OnEnable() {
    PhysicsWorld::Instance().Add(*this);
}

void Body::OnDisable() {
    if (link_) PhysicsWorld::Instance().Remove(*this);
    velocity_ = {};
    angularVelocity_ = 0;
    moveTarget_.reset();
    angleTarget_.reset();
}

void Body::OnTransformChanged() {
    // The link ignores this while its own Pull() moves the object; otherwise Push() takes the new
    // pose to Box2D.
    if (link_) link_->NoteTransformWritten();
}

}  // namespace gloam
