/*
 * Finds the cheapest walk over a grid of nodes half a unit apart, and answers questions about
 * sight and danger. FindRoute searches outward from the hero and prices each node through CostOf,
 * which asks physics once per node and keeps the answer in costs_ until Forget or Shun drops it.
 * Forget also refills spikes_, so it has to run before spikes count in a price. What Shun adds
 * lives in shunned_ and outlasts Forget, while IsInSight and IsHazardous look at the scene afresh
 * at each call.
 */
#include "playtest/bot/terrain.h"

#include <queue>

#include "game/world_objects/container.h"
#include "game/world_objects/de_buff_zone.h"
#include "game/world_objects/poison_trigger.h"
#include "game/world_objects/statue_spikes_trap.h"
#include "game/world_objects/trap_object.h"
#include "game/world_objects/trap_spikes_trigger.h"
#include "game/world_objects/trap_teleport.h"
#include "game/world_objects/uo_door.h"
#include "platform/physics/physics.h"

namespace gloam {
namespace {

constexpr float kSpacing = 0.5f;
constexpr float kShoulder = 0.3f;
// Measured in cost, not in distance: open ground costs 1 per unit walked, while half a unit into a
// breakable costs 8 * 0.5 = 4.
constexpr float kLongestWalk = 600;
constexpr int kMostNodes = 60000;
constexpr float kOpen = 1;
constexpr float kThroughBreakable = 8;
constexpr float kThroughHazard = 20;
constexpr float kShunned = 30;
constexpr float kToughestBreakable = 20;
constexpr LayerMask kZones = LayerMask::Of({20});
constexpr LayerMask kSightBlockers = LayerMask::Of({8, 21, 25});
constexpr std::array<Vec2i, 8> kNeighbours{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}}};

// A node on the frontier of the search, and the node it was reached from; the shortest walk comes first.
struct Visit {
    float walked = 0;
    Vec2i node;
    Vec2i previous;

    // Members are compared in the order of their declaration, so walked has to stay first for the
    // queue to yield the cheapest visit.
    auto operator<=>(const Visit&) const = default;
};

Vec2i NodeAt(Vec2 point) {
    return RoundToCell(point / kSpacing);
}

Vec2 PointOf(Vec2i node) {
    return node.ToVec2() * kSpacing;
}

template <class... Kinds>
bool IsPartOf(const Collider& collider) {
    return (collider.Owner()->GetComponentInParent<Kinds>() || ...);
}

// A trigger never blocks, so it is settled before the solid cases. Of a door's colliders, just the
// one on its Closed object can count as open; the others fall through to the breakable test.
float CostOfPassing(const Collider& collider) {
    if (collider.IsTrigger()) {
        return IsPartOf<TrapObject, TrapTeleport, PoisonTrigger, PoisonOnStay, DeBuffZone>(collider) ? kThroughHazard
                                                                                                     : kOpen;
    }
    if (const Ref<UO_Door> door = collider.Owner()->GetComponentInParent<UO_Door>();
        door && collider.Owner() == door->Closed) {
        return door->needKey ? kInfinity : kOpen;
    }
    return Terrain::IsBreakable(collider) ? kThroughBreakable : kInfinity;
}

}  // namespace

bool Terrain::IsBreakable(const Collider& collider) {
    const Ref<Container> container = collider.GetComponent<Container>();
    return container && !container->Master && container->hp <= kToughestBreakable;
}

bool Terrain::IsHazardous(Vec2 point) {
    // The comparison is exact, which works because CostOfPassing returns this price for harmful
    // triggers alone.
    return std::ranges::any_of(Physics::OverlapCircleAll(point, kShoulder, kZones),
                               [](const Ref<Collider>& zone) { return CostOfPassing(*zone) == kThroughHazard; });
}

bool Terrain::IsInSight(Vec2 from, Vec2 to, Ref<SceneObject> thing, float width) {
    const auto isClear = [&](Vec2 side) {
        return std::ranges::none_of(Physics::RaycastAll(from + side, to - from, Distance(from, to), kSightBlockers),
                                    [&](const RayHit& hit) {
                                        const bool own = thing && hit.collider->Owner()->IsInside(thing);
                                        return !own && !hit.collider->IsTrigger();
                                    });
    };
    // A lane with a width is tested by three parallel rays: for 0.3, one in the middle and one
    // 0.15 to either side.
    const Vec2 side = (to - from).Normalized().Perpendicular() * (width / 2);
    return isClear({}) && (width == 0 || (isClear(side) && isClear(-side)));
}

void Terrain::Forget() {
    costs_.clear();
    spikes_.clear();
    for (const Ref<TrapSpikesTrigger>& trap : Scene::FindComponents<TrapSpikesTrigger>()) {
        if (const Ref<Collider> plate = trap->GetComponent<Collider>()) spikes_.push_back(plate->Bounds());
    }
    // Bones and statues show where they lie, and strike whoever comes within their reach; their spikes are hidden
    // between strikes.
    for (const Ref<StatueSpikesTrap>& trap : Scene::FindComponents<StatueSpikesTrap>()) {
        if (const Ref<Collider> reach = trap->GetComponent<Collider>()) spikes_.push_back(reach->Bounds());
    }
}

float Terrain::CostOf(Vec2i node) {
    // Prices combine by the maximum, not the sum: a barrel (8) inside a trap (20) costs 20, and a
    // node shunned once (30) stays at 30 with a trap on it.
    const auto [entry, isNew] = costs_.try_emplace(node, shunned_.contains(node) ? shunned_[node] : kOpen);
    if (!isNew) return entry->second;
    const Vec2 point = PointOf(node);
    // The plate is grown by the shoulder, so that the hero's body stays off it and not just his
    // centre.
    if (std::ranges::any_of(spikes_, [&](const Rect& plate) { return plate.Expanded(kShoulder).Contains(point); }))
        entry->second = std::max(entry->second, kThroughHazard);
    for (const Ref<Collider>& collider : Physics::OverlapCircleAll(point, kShoulder, kBarriers | kZones)) {
        entry->second = std::max(entry->second, CostOfPassing(*collider));
    }
    return entry->second;
}

bool Terrain::IsSafe(Vec2 point) {
    // Asks about the nearest node, and any price above open ground fails: breakables and shunned
    // places as well as traps.
    return CostOf(NodeAt(point)) == kOpen;
}

void Terrain::Shun(Vec2 point) {
    // Adds up over repeated calls, 30 and then 60. The cached price must go too, or the old one
    // would hold until the next Forget.
    shunned_[NodeAt(point)] += kShunned;
    costs_.erase(NodeAt(point));
}

std::optional<Terrain::Route> Terrain::FindRoute(Vec2 from, const std::vector<Destination>& destinations) {
    std::priority_queue<Visit, std::vector<Visit>, std::greater<>> frontier;
    std::map<Vec2i, Vec2i> cameFrom;
    const Vec2i start = NodeAt(from);
    frontier.push({.walked = 0, .node = start, .previous = start});

    std::optional<Route> best;
    Vec2i end;
    // The bound shrinks to the best total so far. If one goal is met at 5 with a handicap of 10,
    // the search goes on below 15, and another met at 12 without a handicap replaces it. No
    // destinations give a bound of 0, which ends the loop at the first visit.
    for (float bound = destinations.empty() ? 0 : kLongestWalk; !frontier.empty() && Count(cameFrom) < kMostNodes;) {
        const auto [walked, node, previous] = frontier.top();
        frontier.pop();
        if (walked >= bound) break;
        // A node can wait in the frontier several times; the first to come out is the cheapest,
        // and later ones are dropped.
        if (!cameFrom.try_emplace(node, previous).second) continue;

        for (int index = 0; index < Count(destinations); ++index) {
            const Destination& goal = destinations[index];
            // Distance is taken from the node, which can lie some 0.35 from the goal even at its
            // nearest, so a reach of 0 is met only by a point exactly on a node.
            if (walked + goal.handicap >= bound || SqrDistance(PointOf(node), goal.point) > goal.reach * goal.reach)
                continue;
            bound = walked + goal.handicap;
            best = Route{.destination = index};
            end = node;
        }
        for (const Vec2i step : kNeighbours) {
            const Vec2i next = node + step;
            if (cameFrom.contains(next)) continue;
            // A diagonal step may not cut a corner, but for the first: a hero who has been pushed in between two
            // pieces of furniture stands there, so he can slip out the way he came.
            const bool cutsCorner = step.x != 0 && step.y != 0 && node != start;
            float cost = CostOf(next);
            if (cutsCorner) cost = std::max({cost, CostOf({next.x, node.y}), CostOf({node.x, next.y})});
            // The price is that of the node entered, times 0.5 for a straight step or about 0.71
            // for a diagonal one.
            if (cost < kInfinity) frontier.push({walked + cost * PointOf(step).Length(), next, node});
        }
    }
    if (!best) return std::nullopt;
    // Walks back from the end, pushing to the front to get walking order. The start is left out,
    // so steps is empty when the hero is already within reach.
    for (; end != start; end = cameFrom.at(end)) best->steps.push_front(PointOf(end));
    return best;
}

}  // namespace gloam
