#include "platform/navigation/walk_map.h"

namespace gloam {
namespace {

// Wider walkers still plan through one-cell gaps, and the lane's two edges leave no cell unseen between them.
constexpr float kWidestLaneRadius = 0.45f;

}  // namespace

bool WalkMap::Set(Vec2i cell, Footing footing) {
    if (std::exchange(footing_[cell], footing) == footing) return false;
    regions_.reset();
    return true;
}

int WalkMap::RegionOf(Vec2i cell) const {
    return (regions_ ? *regions_ : FindRegions()).At(cell);
}

const CellGrid<int>& WalkMap::FindRegions() const {
    CellGrid<int>& regions = regions_.emplace(Range());
    std::vector<Vec2i> pending;
    int region = 0;
    const auto claim = [&](Vec2i cell) {
        if (!IsWalkable(cell) || regions[cell] != 0) return;
        regions[cell] = region;
        pending.push_back(cell);
    };
    Range().ForEach([&](Vec2i seed) {
        ++region;
        claim(seed);
        while (!pending.empty()) {
            const Vec2i cell = pending.back();
            pending.pop_back();
            for (Vec2i side : kCellSides) claim(cell + side);
        }
    });
    return regions;
}

bool WalkMap::IsLaneOpen(Vec2 from, Vec2 to, float radius) const {
    const Vec2i first = CellAt(from);
    const Vec2i last = CellAt(to);
    const auto isInTheWay = [&](Vec2i cell, Footing footing) {
        return footing != Footing::open && cell != first && cell != last;
    };

    const Vec2 side = (to - from).Normalized().Perpendicular() * std::min(radius, kWidestLaneRadius);
    return !footing_.FirstOnSegment(from + side, to + side, isInTheWay) &&
           !footing_.FirstOnSegment(from - side, to - side, isInTheWay);
}

}  // namespace gloam
