/*
 * Keeps one collider's geometry up to date and mirrors it into Box2D fixtures. Measure() reads the
 * figure, bounds and sweep in world space, then FitFixtures() compares the shape with the one last
 * built and rebuilds only on a difference. It goes by the layer and kind that Measure() left, so
 * it has to run afterwards. Fixtures carry a pointer back to their link, which is why they are
 * removed whenever the link changes body or dies.
 */
#include "platform/physics/collider_link.h"

#include <box2d/box2d.h>

#include "platform/physics/box2d_math.h"

namespace gloam {
namespace {

constexpr float kSweepShare = 0.25f;      // of a figure's narrow side: a longer travel is swept
constexpr float kRefitDistance = 0.002f;  // less than this is rounding, not a new shape
constexpr float kThinnestHull = 0.03f;    // Box2D aborts on a polygon that welds to a line

bool Alike(Vec2 first, Vec2 second) {
    return (first - second).SqrLength() < kRefitDistance * kRefitDistance;
}

bool Alike(const Figure& first, const Figure& second) {
    if (first.cells != second.cells) return false;
    if (first.cells) {
        // Where three points out of line land settles an affine place, so these cover shift, turn,
        // scale and skew.
        return std::ranges::all_of(std::array<Vec2, 3>{{{0, 0}, {1, 0}, {0, 1}}}, [&](Vec2 point) {
            return Alike(first.place.Point(point), second.place.Point(point));
        });
    }
    return std::abs(first.convex.radius - second.convex.radius) < kRefitDistance &&
           std::ranges::equal(first.convex.Points(), second.convex.Points(),
                              [](Vec2 a, Vec2 b) { return Alike(a, b); });
}

bool IsCircle(const Figure& figure) {
    return !figure.cells && figure.convex.count == 1;
}

// Whether some three of its points are well apart and well out of line.
bool HasArea(const Convex& hull) {
    const auto points = hull.Points();
    // The line runs from the first point to the one farthest from it. In a box of 1 by 0.02 the
    // other corners lie about 0.02 off that diagonal, under 0.03, so it has no area; nor has a
    // single point.
    const Vec2 far = std::ranges::max(points, {}, [&](Vec2 point) { return (point - points[0]).SqrLength(); });
    const Vec2 along = (far - points[0]).Normalized();
    return std::ranges::any_of(points,
                               [&](Vec2 point) { return std::abs(Cross(along, point - points[0])) > kThinnestHull; });
}

}  // namespace

ColliderLink& ColliderLink::Of(b2Fixture* fixture) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr): Box2D keeps a fixture's user data as an integer
    return *reinterpret_cast<ColliderLink*>(fixture->GetUserData().pointer);
}

void ColliderLink::Attach(BodyLink* newBody) {
    if (newBody && newBody == body) return;
    // Runs even when there is no body, since scenery has fixtures on the ground that must go
    // before the link does.
    RemoveFixtures();
    if (body) {
        std::erase(body->colliders, this);
        body->NoteCollidersChanged();
    }
    body = newBody;
    if (body) {
        body->colliders.push_back(this);
        body->NoteCollidersChanged();
    }
    if (body && sweep != Vec2{}) body->NoteSwept();
}

void ColliderLink::Measure() {
    ++measures;
    layer = object.Layer();
    const bool wasTrigger = std::exchange(trigger, collider.IsTrigger());
    if (trigger != wasTrigger && body) body->NoteCollidersChanged();
    // A circle that stays one needs only its centre and radius written: the points it leaves unused, and the place that
    // only cells have, lie on a line of their own.
    if (IsCircle(figure) && collider.PlaceCircle(object.World(), figure.convex)) {
        // As Figure::Bounds() gives them for one point.
        const Vec2 center = figure.convex.points[0];
        bounds = Rect::FromCorners(center, center).Expanded(figure.convex.radius);
    } else {
        Figure placed = collider.Placed(object.World());
        if (IsCircle(placed) && IsCircle(figure)) {
            figure.convex.radius = placed.convex.radius;
            figure.convex.points[0] = placed.convex.points[0];
        } else {
            figure = std::move(placed);
        }
        bounds = figure.Bounds();
    }

    // Taken before the bounds grow by the sweep. A circle of radius 0.5 is 1 wide, so a travel
    // above 0.25 is swept.
    const float longestUnswept = kSweepShare * std::min(bounds.Size().x, bounds.Size().y);
    const bool isFast = body && !figure.cells && body->Travel().SqrLength() > longestUnswept * longestUnswept;
    sweep = isFast ? body->Travel() : Vec2{};
    if (isFast) {
        body->NoteSwept();
        // The figure stands at the end of its travel, so the bounds reach backwards: 4.5 to 5.5
        // after a travel of 3 becomes 1.5 to 5.5.
        bounds = Swept(bounds, -sweep);
    }
}

bool ColliderLink::FitFixtures(b2Body& ground) {
    if (trigger || proxy < 0) {
        const bool hadFixtures = !fixtures_.empty();
        RemoveFixtures();
        return hadFixtures;
    }

    if (body) body->ShareAngle();
    // In the body's own space a shape stays put while the body moves, so its fixtures survive.
    Figure wanted = body ? collider.Placed(body->WorldToBody() * object.World()) : figure;
    // Compared with what was built, not with the last measure, so small drifts add up: two of
    // 0.0015 make 0.003 and refit.
    if (fittedLayer_ == layer && Alike(wanted, fitted_)) return false;

    RemoveFixtures();
    fitted_ = std::move(wanted);
    // Set after RemoveFixtures(), which resets it. A shape too thin for fixtures is remembered
    // too, and not tried again until it changes.
    fittedLayer_ = layer;
    b2Body& holder = body ? *body->solved : ground;
    fitted_.cells ? AddOutlines(holder) : AddHull(holder);
    return true;
}

void ColliderLink::AddHull(b2Body& holder) {
    const Convex& hull = fitted_.convex;
    if (hull.count == 1 && hull.radius > 0) {
        b2CircleShape circle;
        circle.m_p = ToBox2D(hull.points[0]);
        circle.m_radius = hull.radius;
        AddFixture(holder, circle);
    } else if (HasArea(hull)) {
        b2PolygonShape polygon;
        polygon.Set(ToBox2D(hull).data(), hull.count);
        AddFixture(holder, polygon);
    }
}

// A chain knows each edge's neighbours, so nothing catches where two cells join.
void ColliderLink::AddOutlines(b2Body& holder) {
    const Affine& place = fitted_.place;
    if (!HasArea(Convex::Box({}, {1, 1}, place))) return;
    const bool mirrored = Cross(place.xAxis, place.yAxis) < 0;
    for (const std::vector<Vec2>& outline : TraceOutlines(*fitted_.cells)) {
        std::vector<b2Vec2> corners;
        corners.reserve(outline.size());
        for (Vec2 corner : outline) corners.push_back(ToBox2D(place.Point(corner)));
        // Chains collide on one side only, given by the order of their corners. A mirroring place
        // turns that order round, and reversing it restores the solid side.
        if (mirrored) std::ranges::reverse(corners);
        b2ChainShape chain;
        chain.CreateLoop(corners.data(), static_cast<int32>(corners.size()));
        AddFixture(holder, chain);
    }
}

void ColliderLink::AddFixture(b2Body& holder, const b2Shape& shape) {
    b2FixtureDef definition;
    definition.shape = &shape;
    definition.friction = 0;
    definition.userData.pointer = reinterpret_cast<uintptr_t>(this);
    // Box2D clones the shape, so the caller's may be a local.
    fixtures_.push_back(holder.CreateFixture(&definition));
    if (BodyLink* link = BodyLink::Of(holder)) link->NoteFixturesChanged();
}

void ColliderLink::RemoveFixtures() {
    for (b2Fixture* fixture : fixtures_) {
        // Fetched first, because the fixture is gone after DestroyFixture().
        b2Body& holder = *fixture->GetBody();
        holder.DestroyFixture(fixture);
        if (BodyLink* link = BodyLink::Of(holder)) link->NoteFixturesChanged();
    }
    fixtures_.clear();
    // Matches no real layer, so the next fitting builds anew even for an unchanged shape.
    fittedLayer_ = -1;
}

}  // namespace gloam
