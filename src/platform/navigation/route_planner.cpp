#include "platform/navigation/route_planner.h"

namespace gloam {
namespace {

constexpr size_t kFieldsKept = 16;
constexpr int kStartReach = 2;  // a walker farther than this from every walkable cell goes straight
constexpr int kGoalReach = 24;  // an unreachable destination is approached from no farther than this
constexpr int kLookAheadCells = 8;
// A destination this near to the goal cell is just in a cell that an obstacle shares, not behind a wall.
constexpr float kBesideGoal = 0.75f;

RouteLeg LastLeg(Vec2i goal, Vec2 destination) {
    const bool atDestination = Distance(NearestInCell(goal, destination), destination) <= kBesideGoal;
    return {atDestination ? destination : goal.ToVec2(), true, atDestination};
}

RouteLeg LegTo(Vec2i cell) {
    return {cell.ToVec2(), false, false};
}

}  // namespace

void RoutePlanner::Resize(const CellRange& range) {
    map_ = WalkMap(range);
    fields_.clear();
}

void RoutePlanner::SetFooting(Vec2i cell, Footing footing) {
    if (map_.Set(cell, footing)) fields_.clear();
}

std::optional<RouteLeg> RoutePlanner::Plan(Vec2 from, Vec2 destination, float radius) {
    const auto start = NearestCell(from, kStartReach, [&](Vec2i cell) { return map_.IsWalkable(cell); });
    if (!start) return RouteLeg{destination};

    const Vec2i goal = GoalFor(*start, destination);
    const RouteLeg last = LastLeg(goal, destination);
    if (*start == goal || map_.IsLaneOpen(from, last.waypoint, radius)) return last;
    if (*start != CellAt(from)) return LegTo(*start);

    const RouteField* field = Search(*start, goal);
    if (!field) return std::nullopt;
    return LegTo(FarthestInSight(*field, from, radius));
}

// The goal lies in the walker's own region, so no search is ever made in vain.
Vec2i RoutePlanner::GoalFor(Vec2i start, Vec2 destination) const {
    const int region = map_.RegionOf(start);
    return NearestCell(destination, kGoalReach, [&](Vec2i cell) { return map_.RegionOf(cell) == region; })
        .value_or(start);
}

const RouteField* RoutePlanner::Search(Vec2i start, Vec2i goal) {
    const auto known = std::ranges::find(fields_, goal, &RouteField::Goal);
    if (known != fields_.end()) {
        fields_.splice(fields_.begin(), fields_, known);
    } else if (budget_ > 0 && fields_.size() == kFieldsKept) {
        fields_.splice(fields_.begin(), fields_, std::prev(fields_.end()));
        fields_.front().Restart(goal);
    } else if (budget_ > 0) {
        fields_.emplace_front(map_.Range(), goal);
    } else {
        return nullptr;
    }
    return fields_.front().Reach(start, map_, budget_) ? &fields_.front() : nullptr;
}

Vec2i RoutePlanner::FarthestInSight(const RouteField& field, Vec2 from, float radius) const {
    Vec2i farthest = field.Next(CellAt(from));
    for (int ahead = 1; ahead < kLookAheadCells && farthest != field.Goal(); ++ahead) {
        const Vec2i next = field.Next(farthest);
        if (!map_.IsLaneOpen(from, next.ToVec2(), radius)) break;
        farthest = next;
    }
    return farthest;
}

}  // namespace gloam
