// Walks its object to a destination, round whatever the scene's PathGrid says is in the way; straight where there is
// no grid. While it has somewhere to go it overrides the Body's velocity; otherwise it leaves the body alone.
#pragma once

#include <optional>

#include "platform/navigation/route_leg.h"
#include "platform/scene/scene.h"

namespace gloam {

class Body;

class PathAgent : public Component {
public:
    enum class Arrival {
        stop,   // halts within endReachedDistance of the end
        exact,  // reports the end as reached there, but walks on to the very point
    };

    static constexpr Vec2 kNoDestination{kInfinity, kInfinity};

    // These may be written at any time. An unreachable destination is approached as closely as the grid allows.
    Vec2 destination = kNoDestination;
    bool canMove = true;
    float maxSpeed = 1;
    bool enableRotation = true;  // turns the object the way it walks
    float rotationSpeed = 360;   // degrees per second
    float frontAngle = 0;        // from +x to the side that it turns forward
    float radius = 0.3f;         // the distance kept from corners
    float slowdownDistance = 0.6f;
    float endReachedDistance = 0.2f;
    Arrival arrival = Arrival::stop;
    bool constrainInsideGraph = false;  // never steps from an open cell into a blocked one

    // How the agent really moved in the last step; zero when it did not walk.
    Vec2 Velocity() const { return velocity_; }
    bool HasPath() const { return leg_.has_value(); }
    bool ReachedEndOfPath() const { return reachedEnd_; }
    // Forgets the path but not the destination, so a new one is planned.
    void ClearPath();

    void OnPhysicsStep() override;
    void OnDisable() override;

private:
    void MeasureVelocity(Vec2 position);
    void UpdateLeg(Vec2 position);
    void Steer(Vec2 toWaypoint, bool lastLeg);
    void Walk(Vec2 position);

    Ref<Body> body_;
    std::optional<RouteLeg> leg_;
    Vec2 plannedDestination_;
    int stepsToPlan_ = 0;
    Vec2 steering_;  // the velocity that it tries for
    std::optional<Vec2> walkedFrom_;
    Vec2 velocity_;
    bool reachedEnd_ = false;
};

}  // namespace gloam
