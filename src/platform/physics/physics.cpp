/*
 * Answers casts and overlaps by asking the world's collider index for candidates and testing each
 * one's figure exactly. Casts gather strikes and order them by how far along the way they fall;
 * overlaps gather links and order them by serial. Links become collider references only once the
 * candidates have been tested. The yes-or-no line test needs no order, and its variant with a
 * memory can answer from an earlier walk through a wall's cells, or skip that wall.
 */
#include "platform/physics/physics.h"

#include "platform/common/direction.h"
#include "platform/physics/physics_world.h"

namespace gloam::Physics {
namespace {

constexpr float kLongestCast = 1000;
// Far more than a walk along a line of cells no longer than this can be off by, and far less than a cell: the walk's
// rounding grows with the square of the line's length.
constexpr float kRoundingAllowance = 1.f / 64;
// Longer lines are not stored in a LineMemory, since the allowance above is not meant to cover
// their rounding.
constexpr float kLongestRemembered = 128;

struct Strike {
    Impact impact;
    const ColliderLink* link;
};

// Ties go to the lower serial: two colliders that both overlap the start have fraction 0, and the
// one added earlier comes first, whatever order the index found them in.
bool IsEarlier(const Strike& one, const Strike& other) {
    return std::pair(one.impact.fraction, one.link->serial) < std::pair(other.impact.fraction, other.link->serial);
}

// The way of a cast, or nothing when it cannot be cast.
std::optional<Vec2> TravelOf(Vec2 origin, Vec2 direction, float distance) {
    // An infinite distance becomes 1000 and a negative one 0. Direction (3, 4) with distance 10
    // gives the travel (6, 8).
    const Vec2 travel = direction.Normalized() * std::clamp(distance, 0.0f, kLongestCast);
    if (!IsFinite(origin) || !IsFinite(travel)) return std::nullopt;
    return travel;
}

// What TravelOf(from, to - from, Distance(from, to)) gives, in line and without widening the points to measure the
// distance: the brains look along lines many times in a step.
std::optional<Vec2> TravelBetween(Vec2 from, Vec2 to) {
    const Vec2 way = to - from;
    const float length = way.Length();
    // A line longer than 1000 is cut there, so its end may fall short of `to`.
    const Vec2 travel = DirectionOf(way, length) * std::clamp(length, 0.0f, kLongestCast);
    if (!IsFinite(from) || !IsFinite(travel)) return std::nullopt;
    return travel;
}

// Tells `strike` of every collider that the circle meets on its way, in no particular order.
template <class OnStrike>
void Sweep(Vec2 origin, float radius, Vec2 travel, LayerMask layers, OnStrike strike) {
    const Convex shape = Convex::Circle(origin, radius);
    const auto test = [&](const ColliderLink& link) {
        if (const auto impact = Cast(shape, travel, link.figure)) strike(Strike{*impact, &link});
    };
    // Index() first measures stale colliders again. The mask matters here too: moved triggers that
    // wait on slow layers are brought up to date only when it includes a slow layer.
    const ColliderIndex& index = PhysicsWorld::Instance().Index(layers.bits);
    // A point needs only what is filed along its line. A wider circle asks for what is near the
    // box around its whole way, and Cast() decides which of those it meets.
    if (radius == 0) {
        index.ForEachAlong(origin, origin + travel, layers.bits, test);
    } else {
        index.ForEachNear(Swept(shape.Bounds(), travel), layers.bits, test);
    }
}

// The fraction is of the travel: 0.25 of (10, 0) puts the point 2.5 from the origin, with distance
// 2.5.
RayHit HitOf(const Strike& strike, Vec2 origin, Vec2 travel) {
    const Vec2 way = travel * strike.impact.fraction;
    return {strike.link->Spell().collider, origin + way, strike.impact.normal, way.Length()};
}

std::vector<RayHit> CastAll(Vec2 origin, float radius, Vec2 direction, float distance, LayerMask layers) {
    const std::optional<Vec2> travel = TravelOf(origin, direction, distance);
    if (!travel) return {};
    std::vector<Strike> strikes;
    Sweep(origin, radius, *travel, layers, [&](const Strike& strike) { strikes.push_back(strike); });
    std::ranges::sort(strikes, IsEarlier);

    std::vector<RayHit> hits;
    hits.reserve(strikes.size());
    for (const Strike& strike : strikes) hits.push_back(HitOf(strike, origin, *travel));
    return hits;
}

// The first hit of CastAll, without its lists: the brains look along lines many times in a step.
RayHit CastFirst(Vec2 origin, float radius, Vec2 direction, float distance, LayerMask layers) {
    const std::optional<Vec2> travel = TravelOf(origin, direction, distance);
    if (!travel) return {};
    std::optional<Strike> first;
    // Every strike is compared, because the first one found may be farther off than a later one.
    Sweep(origin, radius, *travel, layers, [&](const Strike& strike) {
        if (!first || IsEarlier(strike, *first)) first = strike;
    });
    return first ? HitOf(*first, origin, *travel) : RayHit{};
}

// The colliders are sorted by their serials, so the order in which the index finds them does not matter.
std::vector<Ref<Collider>> OverlapAll(const Convex& shape, LayerMask layers) {
    const Rect bounds = shape.Bounds();
    // Box2D calls a box valid when its corners are finite and in order; with other bounds the
    // answer is empty and the index is not asked.
    if (!ToBox2D(bounds).IsValid()) return {};

    std::vector<const ColliderLink*> links;
    PhysicsWorld::Instance().Index(layers.bits).ForEachNearAnyOrder(bounds, layers.bits, [&](const ColliderLink& link) {
        if (Overlap(shape, link.figure)) links.push_back(&link);
    });
    std::ranges::sort(links, {}, &ColliderLink::serial);

    std::vector<Ref<Collider>> colliders;
    colliders.reserve(links.size());
    for (const ColliderLink* link : links) colliders.push_back(link->Spell().collider);
    return colliders;
}

// An empty list gives an empty reference. The single overlap queries build and sort the whole list
// to take its oldest collider.
template <class T>
T FirstOf(const std::vector<T>& all) {
    return all.empty() ? T{} : all.front();
}

}  // namespace

RayHit Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask layers) {
    return CircleCast(origin, 0, direction, distance, layers);
}

std::vector<RayHit> RaycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask layers) {
    return CastAll(origin, 0, direction, distance, layers);
}

RayHit Linecast(Vec2 from, Vec2 to, LayerMask layers) {
    return Raycast(from, to - from, Distance(from, to), layers);
}

bool AnythingOnLine(Vec2 from, Vec2 to, LayerMask layers) {
    const std::optional<Vec2> travel = TravelBetween(from, to);
    if (!travel) return false;
    bool found = false;
    // Once something is found, the colliders still to come are visited but no longer tested.
    const auto test = [&](const ColliderLink& link) { found = found || Crosses(from, *travel, link.figure); };
    const ColliderIndex& index = PhysicsWorld::Instance().Index(layers.bits);
    index.ForEachAlong(from, from + *travel, layers.bits, test);
    return found;
}

bool AnythingOnLine(Vec2 from, Vec2 to, LayerMask layers, LineMemory& memory) {
    const std::optional<Vec2> travel = TravelBetween(from, to);
    if (!travel) return false;
    const Vec2 end = from + *travel;
    // This comes before the memory is checked: Index() may measure the wall again, and only then
    // does its count of measures tell whether it still stands as remembered.
    const ColliderIndex& index = PhysicsWorld::Instance().Index(layers.bits);
    const ColliderLink* remembered = ColliderSpell{memory.serial, memory.wall}.Link();
    if (remembered) {
        const bool standsAsItWas =
            remembered->measures == memory.measures && remembered->proxy >= 0 && remembered->IsSimulated();
        // When both ends have moved less than `reach`, so has each point between them, at the same
        // fraction of the way. With a reach of 0.5, ends moved by 0.3 and 0.4 still fit; one moved
        // by 0.5 does not.
        const float reach = memory.reach * memory.reach;
        const bool near =
            standsAsItWas && (from - memory.from).SqrLength() < reach && (end - memory.end).SqrLength() < reach;
        if (!near) {
            remembered = nullptr;
        } else if (!memory.clear && (layers.bits >> remembered->layer & 1) != 0) {
            // One wall that stops the line settles the answer, so nothing is walked and the memory
            // stays as it is. If the mask leaves out the wall's layer, the line is followed in
            // full below.
            return true;
        }
    }

    bool found = false;
    bool passedRemembered = false;
    const ColliderLink* stoppedBy = nullptr;
    const ColliderLink* passed = nullptr;
    float depth = 0;
    float clearance = 0;
    index.ForEachAlong(from, end, layers.bits, [&](const ColliderLink& link) {
        if (found) return;
        if (!link.figure.cells) {
            found = Crosses(from, *travel, link.figure);
        } else if (&link == remembered && memory.clear) {
            // Having passed this wall says nothing of the other colliders, which are still tested
            // and may stop the line.
            passedRemembered = true;
        } else if (const CellsOnWay way = MeasureWayInCells(from, *travel, link.figure); way.crosses) {
            found = true;
            stoppedBy = &link;
            depth = way.room;
        } else if (!passed) {
            // There is room for one wall only, so the first one passed is kept; it is stored only
            // if no other wall's cells stop the line.
            passed = &link;
            clearance = way.room;
        }
    });
    // A remembered line that is passed still is measured from where it was remembered.
    if (passedRemembered) return found;
    // The old memory did not serve this line. Cleared, it has a reach of 0, which no line fits, so
    // a line that cannot be remembered leaves nothing behind.
    memory = {};
    const bool remembers = travel->SqrLength() <= kLongestRemembered * kLongestRemembered;
    // Depth must exceed the allowance for the reach to be above zero: a depth of 0.5 gives
    // 0.484375, while the zero depth of a turned or scaled field is not remembered.
    if (stoppedBy && depth > kRoundingAllowance && remembers) {
        memory = {stoppedBy->Spell().collider, stoppedBy->serial, stoppedBy->measures, from, end,
                  depth - kRoundingAllowance};
    } else if (!stoppedBy && passed && clearance > 2 * kRoundingAllowance && remembers) {
        // Both this walk's and a later one's rounding may take from the clearance.
        memory = {passed->Spell().collider,
                  passed->serial,
                  passed->measures,
                  from,
                  end,
                  clearance - 2 * kRoundingAllowance,
                  true};
    }
    return found;
}

RayHit CircleCast(Vec2 origin, float radius, Vec2 direction, float distance, LayerMask layers) {
    return CastFirst(origin, radius, direction, distance, layers);
}

Ref<Collider> OverlapPoint(Vec2 point, LayerMask layers) {
    return FirstOf(OverlapPointAll(point, layers));
}

// A point is a circle of radius 0, so the touching gap counts: a circle collider of radius 1 is
// found from up to 1.0001 from its centre.
std::vector<Ref<Collider>> OverlapPointAll(Vec2 point, LayerMask layers) {
    return OverlapCircleAll(point, 0, layers);
}

Ref<Collider> OverlapCircle(Vec2 center, float radius, LayerMask layers) {
    return FirstOf(OverlapCircleAll(center, radius, layers));
}

std::vector<Ref<Collider>> OverlapCircleAll(Vec2 center, float radius, LayerMask layers) {
    return OverlapAll(Convex::Circle(center, radius), layers);
}

Ref<Collider> OverlapBox(Vec2 center, Vec2 size, LayerMask layers) {
    return FirstOf(OverlapBoxAll(center, size, layers));
}

std::vector<Ref<Collider>> OverlapBoxAll(Vec2 center, Vec2 size, LayerMask layers) {
    return OverlapAll(Convex::Box(center, size), layers);
}

bool LayersMeet(int layer, int otherLayer) {
    // The remainder folds large numbers back into the matrix: with 32 layers, 33 is read as layer
    // 1.
    return PhysicsWorld::Instance().Matrix().Meet(layer % Layers::kCount, otherLayer % Layers::kCount);
}

}  // namespace gloam::Physics
