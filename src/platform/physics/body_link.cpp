#include "platform/physics/body_link.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include "platform/physics/box2d_math.h"
#include "platform/physics/collider_link.h"

namespace gloam {
namespace {

constexpr float kInertiaPerMass = 0.125f;  // that of a disc one unit across
constexpr float kRestingSpeed = 0.01f;     // drag alone would never bring a body to a stop
constexpr float kOffCenter = 0.001f;       // a circle nearer than this to its body's origin turns in place

b2BodyType SolvedType(const Body& body) {
    if (body.IsStatic()) return b2_staticBody;
    return body.IsDynamic() && !body.freezePosition ? b2_dynamicBody : b2_kinematicBody;
}

b2Body* CreateBody(b2World& world) {
    const b2BodyDef definition;
    return world.CreateBody(&definition);
}

}  // namespace

BodyLink::BodyLink(Body& body, b2World& world, Ledger& ledger)
    : body(body), object(*body.Owner()), solved(CreateBody(world)), ledger_(ledger) {
    solved->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
}

BodyLink* BodyLink::Of(b2Body& solved) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr): Box2D keeps a body's user data as an integer
    return reinterpret_cast<BodyLink*>(solved.GetUserData().pointer);
}

BodyLink::~BodyLink() {
    if (swept_) std::erase(ledger_.swept, this);
    solved->GetWorld()->DestroyBody(solved);
}

void BodyLink::NoteTransformWritten() {
    if (writing_) return;
    teleported_ = true;
    travel_ = {};
}

// Every body takes it before every step: what it calls here is built in.
[[gnu::flatten]] bool BodyLink::Push() {
    stirred_ = false;
    bool changed = false;
    if (solved->IsEnabled() != body.simulated) {
        solved->SetEnabled(body.simulated);
        changed = true;
    }
    if (solved->GetType() != SolvedType(body)) {
        solved->SetType(SolvedType(body));
        changed = true;
    }
    if (solved->IsFixedRotation() != body.freezeRotation) {
        solved->SetFixedRotation(body.freezeRotation);
        changed = true;
    }
    // Once the body can turn by itself, it must start from the object's angle. A body that turns on a held angle takes
    // only its spin from Box2D, until it grows a corner.
    if (std::exchange(teleported_, false) || (angleHeld_ && !body.freezeRotation && !heldTurn_)) {
        PushPose();
        changed = true;
    } else if (heldTurn_ && !IsRound(true)) {
        ShareAngle();
    }
    const bool massChanged = PushMass();
    const bool moves = PushVelocity();
    stirred_ |= changed || massChanged || moves;
    start_ = FromBox2D(solved->GetPosition());
    startAngle_ = solved->GetAngle();
    return changed;
}

void BodyLink::PushPose() {
    const Vec2 position = object.Position2D();
    const float angle = object.Angle() * kDegToRad;
    if (IsFinite(position) && std::isfinite(angle)) solved->SetTransform(ToBox2D(position), angle);
    angleHeld_ = false;
    heldTurn_.reset();
}

void BodyLink::ShareAngle() {
    if (!std::exchange(angleHeld_, false)) return;
    const float angle = heldTurn_ ? *heldTurn_ : object.Angle() * kDegToRad;
    heldTurn_.reset();
    solved->SetTransform(solved->GetPosition(), angle);
    stirred_ = true;
}

bool BodyLink::IsRound(bool exactly) const {
    if (!roundness_) roundness_ = MeasureRoundness();
    return exactly ? roundness_->exactly : roundness_->nearly;
}

BodyLink::Roundness BodyLink::MeasureRoundness() const {
    Roundness round;
    for (const b2Fixture* fixture = solved->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        const b2Shape& shape = *fixture->GetShape();
        if (shape.GetType() != b2Shape::e_circle) return {false, false};
        const float offCenter = static_cast<const b2CircleShape&>(shape).m_p.LengthSquared();
        round.exactly &= !(offCenter != 0);
        round.nearly &= !(offCenter >= kOffCenter * kOffCenter);
    }
    return round;
}

bool BodyLink::PushMass() {
    if (solved->GetType() != b2_dynamicBody) return false;
    const float mass = body.Mass();
    if (solved->GetMass() == mass) return false;
    const b2MassData data{mass, {0, 0}, mass * kInertiaPerMass};
    solved->SetMassData(&data);
    return true;
}

bool BodyLink::PushVelocity() {
    const bool isLed = body.moveTarget_.has_value();
    const Vec2 velocity = isLed ? (*body.moveTarget_ - FromBox2D(solved->GetPosition())) / Time::kStep : body.velocity_;
    const Vec2 linear = body.freezePosition ? Vec2{} : velocity;
    const float angular = body.freezeRotation ? 0 : body.angularVelocity_ * kDegToRad;
    solved->SetLinearVelocity(ToBox2D(linear));
    solved->SetLinearDamping(isLed ? 0 : body.drag);
    solved->SetAngularVelocity(angular);
    solved->SetAngularDamping(body.angularDrag);
    return isLed || linear != Vec2{} || angular != 0;
}

bool BodyLink::TouchesAnything() const {
    for (const b2ContactEdge* edge = solved->GetContactList(); edge; edge = edge->next) {
        if (edge->contact->IsTouching()) return true;
    }
    return false;
}

void BodyLink::Pull() {
    still_ = false;
    const bool wasLed = std::exchange(body.moveTarget_, std::nullopt).has_value();
    const std::optional<float> angleTarget = std::exchange(body.angleTarget_, std::nullopt);
    if (!body.simulated) return;
    // Turning a Box2D body moves its fixtures in the broad phase, which in a crowd costs a good share of a step. A body
    // that cannot turn by itself and has no corners is turned in the scene alone, until its shape or its freedom to
    // turn needs Box2D to know. One that may turn and is round to the last bit is turned in the scene too, and takes
    // from Box2D only how far it spun: nothing else that Box2D works out for it depends on its angle.
    const std::optional<float> turnBefore = heldTurn_;
    if (angleTarget && body.freezeRotation && IsRound()) {
        angleHeld_ = true;
        heldTurn_.reset();
    } else if ((angleTarget || heldTurn_) && !body.freezeRotation && IsRound(true)) {
        angleHeld_ = true;
        heldTurn_ = angleTarget ? *angleTarget * kDegToRad : *heldTurn_ + (solved->GetAngle() - startAngle_);
    } else if (angleTarget) {
        solved->SetTransform(solved->GetPosition(), *angleTarget * kDegToRad);
        angleHeld_ = false;
        heldTurn_.reset();
        stirred_ = true;
    }

    const Vec2 velocity = FromBox2D(solved->GetLinearVelocity());
    const bool rests = body.drag > 0 && velocity.SqrLength() < kRestingSpeed * kRestingSpeed;
    body.velocity_ = wasLed || rests ? Vec2{} : velocity;
    body.angularVelocity_ = solved->GetAngularVelocity() * kRadToDeg;

    const Vec2 position = FromBox2D(solved->GetPosition());
    std::optional<float> turn;
    if (angleHeld_ && heldTurn_) {
        if (*heldTurn_ != turnBefore.value_or(startAngle_)) turn = *heldTurn_ * kRadToDeg;
    } else if (angleHeld_) {
        turn = angleTarget;
    } else if (solved->GetAngle() != startAngle_) {
        turn = solved->GetAngle() * kRadToDeg;
    }
    const bool moved = position != start_;
    writing_ = true;
    if (turn && moved) {
        object.SetAngleAndPosition2D(*turn, position);
    } else if (turn) {
        object.SetAngle(*turn);
    } else if (moved) {
        object.SetPosition2D(position);
    }
    writing_ = false;
    travel_ = position - start_;
    travelOf_ = ledger_.delivered;
    object.World();  // the object reports no further change until its pose has been read
    still_ = solved->GetType() == b2_dynamicBody && !stirred_ && travel_ == Vec2{} &&
             solved->GetAngle() == startAngle_ && velocity == Vec2{} && solved->GetAngularVelocity() == 0 &&
             !TouchesAnything();
}

void BodyLink::EndTravels(Ledger& ledger) {
    ++ledger.delivered;
    for (BodyLink* body : std::exchange(ledger.swept, {})) {
        body->swept_ = false;
        for (ColliderLink* link : body->colliders) link->sweep = {};
    }
}

Affine BodyLink::WorldToBody() const {
    const b2Transform& pose = solved->GetTransform();
    return Affine{{pose.q.c, pose.q.s}, {-pose.q.s, pose.q.c}, FromBox2D(pose.p)}.Inverse();
}

void BodyLink::NoteCollidersChanged() {
    const auto found = std::ranges::find(colliders, false, &ColliderLink::trigger);
    solid = found == colliders.end() ? nullptr : *found;
}

}  // namespace gloam
