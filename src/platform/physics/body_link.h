// Ties an enabled Body to its Box2D body. The component holds the truth between steps: it is pushed into Box2D before
// each step and pulled out after it.
#pragma once

#include <box2d/b2_world.h>

#include <optional>
#include <vector>

#include "platform/physics/body.h"

namespace gloam {

class ColliderLink;

class BodyLink {
public:
    // What the world keeps for all of its bodies: how many steps have had their contacts delivered, and which bodies
    // had a collider swept since.
    struct Ledger {
        uint64_t delivered = 0;
        std::vector<BodyLink*> swept;
    };

    BodyLink(Body& body, b2World& world, Ledger& ledger);
    ~BodyLink();
    BodyLink(const BodyLink&) = delete;
    BodyLink& operator=(const BodyLink&) = delete;
    // Null for a Box2D body that no BodyLink ties, such as the ground.
    static BodyLink* Of(b2Body& solved);

    void NoteTransformWritten();
    // True while Pull() moves the object.
    bool IsWriting() const { return writing_; }
    // Tells whether its kind, its switch or its place changed: news for the bodies asleep near it.
    bool Push();
    void Pull();
    // A dynamic body that stood still through a step, touching nothing, and has been given no motion or change since,
    // would neither move nor meet anything new in the next step unless something else came to it: Box2D may leave it
    // asleep, which spares its contacts with the scenery their times of impact. Whatever comes moving to it wakes it.
    bool MaySleep() const { return still_ && !stirred_; }
    void Stir() { stirred_ = true; }
    // From the world into the Box2D body's space, as of the last Push().
    Affine WorldToBody() const;
    // Gives Box2D the object's angle, if it was held back, before a fixture is placed on the body.
    void ShareAngle();
    bool HasSolidCollider() const { return solid != nullptr; }
    // To be called whenever a collider comes or goes, or becomes a trigger or stops being one.
    void NoteCollidersChanged();
    // To be called whenever a fixture comes or goes.
    void NoteFixturesChanged() { roundness_.reset(); }

    // Where the last step began.
    Vec2 Start() const { return start_; }
    // How far it carried the body; zero once its contacts are delivered or something else has moved the body.
    Vec2 Travel() const { return travelOf_ == ledger_.delivered ? travel_ : Vec2{}; }
    // Ends the travel of every body of the ledger, whose step has had its contacts delivered. A crowd's bodies are not
    // visited for it: few travel far enough to be swept.
    static void EndTravels(Ledger& ledger);
    // That a collider of the body was given a sweep, which EndTravels() takes back.
    void NoteSwept() {
        if (!std::exchange(swept_, true)) ledger_.swept.push_back(this);
    }

    Body& body;
    SceneObject& object;  // the body's, which outlives the link
    b2Body* const solved;
    std::vector<ColliderLink*> colliders;
    ColliderLink* solid = nullptr;  // the first of them that is not a trigger

private:
    void PushPose();
    bool PushMass();
    // Tells whether it is to move.
    bool PushVelocity();
    bool TouchesAnything() const;
    // Whether turning about its origin leaves every fixture where it was: nearly, or to the last bit.
    bool IsRound(bool exactly = false) const;
    struct Roundness {
        bool nearly = true;
        bool exactly = true;
    };
    Roundness MeasureRoundness() const;

    Ledger& ledger_;
    Vec2 start_;
    Vec2 travel_;
    uint64_t travelOf_ = 0;  // the count of deliveries when the step that made travel_ began
    float startAngle_ = 0;
    bool teleported_ = true;
    bool angleHeld_ = false;  // the object has turned, but Box2D still has an older angle
    // While the angle of a body that may turn is held, the angle that it has, in radians.
    std::optional<float> heldTurn_;
    bool writing_ = false;
    bool still_ = false;    // through the last step
    bool stirred_ = false;  // since the last Push()
    bool swept_ = false;    // and so in the ledger's list
    // Worked out when first asked after the fixtures changed: every step asks, and the fixtures seldom change.
    mutable std::optional<Roundness> roundness_;
};

}  // namespace gloam
