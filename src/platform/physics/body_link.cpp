#include "platform/physics/body_link.h"

#include <box2d/b2_body.h>

#include "platform/physics/box2d_math.h"
#include "platform/physics/collider_link.h"

namespace gloam {
namespace {

constexpr float kInertiaPerMass = 0.125f;  // that of a disc one unit across
constexpr float kRestingSpeed = 0.01f;     // drag alone would never bring a body to a stop

b2BodyType SolvedType(const Body& body) {
    if (body.IsStatic()) return b2_staticBody;
    return body.IsDynamic() && !body.freezePosition ? b2_dynamicBody : b2_kinematicBody;
}

b2Body* CreateBody(b2World& world) {
    const b2BodyDef definition;
    return world.CreateBody(&definition);
}

}  // namespace

BodyLink::BodyLink(Body& body, b2World& world) : body(body), solved(CreateBody(world)) {}

BodyLink::~BodyLink() {
    solved->GetWorld()->DestroyBody(solved);
}

void BodyLink::NoteTransformWritten() {
    if (writing_) return;
    teleported_ = true;
    travel_ = {};
}

void BodyLink::Push() {
    if (solved->IsEnabled() != body.simulated) solved->SetEnabled(body.simulated);
    if (solved->GetType() != SolvedType(body)) solved->SetType(SolvedType(body));
    if (solved->IsFixedRotation() != body.freezeRotation) solved->SetFixedRotation(body.freezeRotation);
    if (std::exchange(teleported_, false)) PushPose();
    PushMass();
    PushVelocity();
    start_ = FromBox2D(solved->GetPosition());
    startAngle_ = solved->GetAngle();
}

void BodyLink::PushPose() {
    const Vec2 position = body.Owner()->Position2D();
    const float angle = body.Owner()->Angle() * kDegToRad;
    if (IsFinite(position) && std::isfinite(angle)) solved->SetTransform(ToBox2D(position), angle);
}

void BodyLink::PushMass() {
    if (solved->GetType() != b2_dynamicBody) return;
    const float mass = body.Mass();
    if (solved->GetMass() == mass) return;
    const b2MassData data{mass, {0, 0}, mass * kInertiaPerMass};
    solved->SetMassData(&data);
}

void BodyLink::PushVelocity() {
    const bool isLed = body.moveTarget_.has_value();
    const Vec2 velocity = isLed ? (*body.moveTarget_ - FromBox2D(solved->GetPosition())) / Time::kStep : body.velocity_;
    solved->SetLinearVelocity(ToBox2D(body.freezePosition ? Vec2{} : velocity));
    solved->SetLinearDamping(isLed ? 0 : body.drag);
    solved->SetAngularVelocity(body.freezeRotation ? 0 : body.angularVelocity_ * kDegToRad);
    solved->SetAngularDamping(body.angularDrag);
}

void BodyLink::Pull() {
    const bool wasLed = std::exchange(body.moveTarget_, std::nullopt).has_value();
    const std::optional<float> angleTarget = std::exchange(body.angleTarget_, std::nullopt);
    if (!body.simulated) return;
    if (angleTarget) solved->SetTransform(solved->GetPosition(), *angleTarget * kDegToRad);

    const Vec2 velocity = FromBox2D(solved->GetLinearVelocity());
    const bool rests = body.drag > 0 && velocity.SqrLength() < kRestingSpeed * kRestingSpeed;
    body.velocity_ = wasLed || rests ? Vec2{} : velocity;
    body.angularVelocity_ = solved->GetAngularVelocity() * kRadToDeg;

    const Vec2 position = FromBox2D(solved->GetPosition());
    writing_ = true;
    if (solved->GetAngle() != startAngle_) body.Owner()->SetAngle(solved->GetAngle() * kRadToDeg);
    if (position != start_) body.Owner()->SetPosition2D(position);
    writing_ = false;
    travel_ = position - start_;
    body.Owner()->World();  // the object reports no further change until its pose has been read
}

void BodyLink::EndTravel() {
    travel_ = {};
    for (ColliderLink* link : colliders) link->sweep = {};
}

Affine BodyLink::WorldToBody() const {
    const b2Transform& pose = solved->GetTransform();
    return Affine{{pose.q.c, pose.q.s}, {-pose.q.s, pose.q.c}, FromBox2D(pose.p)}.Inverse();
}

bool BodyLink::HasSolidCollider() const {
    return std::ranges::any_of(colliders, [](const ColliderLink* link) { return !link->trigger; });
}

}  // namespace gloam
