// What makes an object move through the world and be stopped by it. The colliders on the object and on its children
// (down to the next Body) are its shape. There is no gravity: code writes velocities, impulses and transforms.
#pragma once

#include <optional>

#include "platform/scene/scene.h"

namespace gloam {

class BodyLink;

class Body : public Component {
public:
    enum class Type {
        dynamic,    // pushes and is pushed
        kinematic,  // follows its velocity through everything, and pushes dynamic bodies aside
        fixed,      // static: never moves by itself
    };

    // These may be written at any time.
    Type type = Type::dynamic;
    bool simulated = true;  // when off, the body and its colliders are out of the world, queries included
    float mass = 1;
    bool autoMass = false;  // the mass is the area of the solid colliders
    float drag = 0;         // share of the speed lost per second
    float angularDrag = 5;
    bool freezePosition = false;
    bool freezeRotation = true;

    Vec2 Velocity() const { return velocity_; }
    void SetVelocity(Vec2 velocity);
    // In degrees per second.
    float AngularVelocity() const { return angularVelocity_; }
    void SetAngularVelocity(float degreesPerSecond) { angularVelocity_ = degreesPerSecond; }
    void AddImpulse(Vec2 impulse);
    // Travels to the point during the next physics step, colliding on the way, and then stands still.
    void MovePosition(Vec2 point);
    // Turns to the angle at the end of the next physics step, even when the rotation is frozen.
    void MoveAngle(float degrees);

    float Mass() const;
    bool IsDynamic() const { return type == Type::dynamic; }
    bool IsStatic() const { return type == Type::fixed; }
    bool IsKinematic() const { return type == Type::kinematic; }
    void SetKinematic(bool kinematic) { type = kinematic ? Type::kinematic : Type::dynamic; }

    void OnEnable() override;
    void OnDisable() override;
    void OnTransformChanged() override;

private:
    friend class BodyLink;
    friend class PhysicsWorld;

    Vec2 velocity_;
    float angularVelocity_ = 0;
    std::optional<Vec2> moveTarget_;
    std::optional<float> angleTarget_;
    BodyLink* link_ = nullptr;  // owned by the world while the body is enabled
};

}  // namespace gloam
