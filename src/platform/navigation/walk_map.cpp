/*
 * Holds the footing of the cells and answers from two tables built on first use: one tells which
 * walkable cells are joined, the other counts closed cells. Set() drops both when a footing
 * changes, and the next query that needs one rebuilds it, so no reference to a table may be kept
 * across Set(). IsLaneOpen() tries the counts first and walks the lane's edges only when they
 * leave it undecided.
 */
#include "platform/navigation/walk_map.h"

namespace gloam {
namespace {

// Wider walkers still plan through one-cell gaps, and the lane's two edges leave no cell unseen between them.
constexpr float kWidestLaneRadius = 0.45f;

}  // namespace

bool WalkMap::Set(Vec2i cell, Footing footing) {
    if (std::exchange(footing_[cell], footing) == footing) return false;
    regions_.reset();
    closedBelow_.reset();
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
    // The number goes up for every seed, claimed or not, so regions are distinct but not
    // consecutive: if the first seed is blocked and the second open, the first region is 2.
    Range().ForEach([&](Vec2i seed) {
        ++region;
        claim(seed);
        while (!pending.empty()) {
            const Vec2i cell = pending.back();
            pending.pop_back();
            // Sides suffice: a diagonal step needs both cells that flank it open, so it joins
            // nothing that they don't.
            for (Vec2i side : kCellSides) claim(cell + side);
        }
    });
    return regions;
}

bool WalkMap::IsLaneOpen(Vec2 from, Vec2 to, float radius) const {
    const Vec2i first = CellAt(from);
    const Vec2i last = CellAt(to);
    // A detour cell closes a lane just as a blocked one does.
    const auto isInTheWay = [&](Vec2i cell, Footing footing) {
        return footing != Footing::open && cell != first && cell != last;
    };

    // A walk along an edge meets only cells in the rectangle of its first and its last; in open country, where most
    // lanes lie, that rectangle is open throughout and the walk is spared.
    const auto isClear = [&](Vec2 start, Vec2 end) {
        return IsOpenThroughout(CellAt(start), CellAt(end)) || !footing_.FirstOnSegment(start, end, isInTheWay);
    };
    const Vec2 side = (to - from).Normalized().Perpendicular() * std::min(radius, kWidestLaneRadius);
    return isClear(from + side, to + side) && isClear(from - side, to - side);
}

bool WalkMap::IsOpenThroughout(Vec2i first, Vec2i last) const {
    const CellRange& range = Range();
    const Vec2i low{std::min(first.x, last.x) - range.min.x, std::min(first.y, last.y) - range.min.y};
    // The upper corner is exclusive: cells (2, 3) to (4, 3) on a map from (0, 0) give low (2, 3)
    // and high (5, 4).
    const Vec2i high{std::max(first.x, last.x) - range.min.x + 1, std::max(first.y, last.y) - range.min.y + 1};
    if (low.x < 0 || low.y < 0 || high.x > range.Width() || high.y > range.Height()) return false;
    const std::vector<int>& closed = closedBelow_ ? *closedBelow_ : CountClosed();
    const int column = range.Height() + 1;
    const auto below = [&](Vec2i corner) { return closed[corner.x * column + corner.y]; };
    return below(high) - below({low.x, high.y}) - below({high.x, low.y}) + below(low) == 0;
}

const std::vector<int>& WalkMap::CountClosed() const {
    const CellRange& range = Range();
    const int column = range.Height() + 1;
    std::vector<int>& closed = closedBelow_.emplace((range.Width() + 1) * column, 0);
    for (int x = 0; x < range.Width(); ++x) {
        for (int y = 0; y < range.Height(); ++y) {
            const int here = footing_.AtPlace(x * range.Height() + y) != Footing::open;
            // The two neighbouring counts overlap in the rectangle below and left, which is taken
            // off once. The loops run upward so that all three are already filled.
            closed[(x + 1) * column + y + 1] =
                here + closed[x * column + y + 1] + closed[(x + 1) * column + y] - closed[x * column + y];
        }
    }
    return closed;
}

}  // namespace gloam
