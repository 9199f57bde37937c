// A rectangle of whole cells. Iterating goes column by column, each from the bottom up.
#pragma once

#include <algorithm>

#include "platform/common/vec.h"

namespace gloam {

struct CellRange {
    Vec2i min;
    Vec2i end;  // one past the last cell on each axis

    // The cells that a rectangle touches, where cell (x, y) is centred on (x, y).
    static CellRange Covering(Vec2 lower, Vec2 upper);

    int Width() const { return end.x - min.x; }
    int Height() const { return end.y - min.y; }
    bool Empty() const { return Width() <= 0 || Height() <= 0; }
    int Count() const { return Empty() ? 0 : Width() * Height(); }
    bool Contains(Vec2i cell) const { return cell.x >= min.x && cell.x < end.x && cell.y >= min.y && cell.y < end.y; }

    CellRange Grown(int margin) const { return {{min.x - margin, min.y - margin}, {end.x + margin, end.y + margin}}; }
    CellRange Within(const CellRange& other) const {
        return {{std::max(min.x, other.min.x), std::max(min.y, other.min.y)},
                {std::min(end.x, other.end.x), std::min(end.y, other.end.y)}};
    }
    CellRange Including(Vec2i cell) const {
        if (Empty()) return {cell, {cell.x + 1, cell.y + 1}};
        return {{std::min(min.x, cell.x), std::min(min.y, cell.y)},
                {std::max(end.x, cell.x + 1), std::max(end.y, cell.y + 1)}};
    }

    template <class Visit>
    void ForEach(Visit visit) const {
        for (int x = min.x; x < end.x; ++x) {
            for (int y = min.y; y < end.y; ++y) visit(Vec2i{x, y});
        }
    }
};

namespace cell_detail {

// Far beyond any map, and small enough for sums of cells to fit an int.
inline constexpr float kFarthestCell = 1e6f;

// The floor by hand: the sum lies well within an int, and std::floor is a call into the library, which a walk along a
// line of cells makes for every cell.
inline int CellOf(float coordinate) {
    const float inRange = coordinate > -kFarthestCell ? std::min(coordinate, kFarthestCell) : -kFarthestCell;
    const float shifted = inRange + 0.5f;
    const int truncated = static_cast<int>(shifted);
    return static_cast<float>(truncated) > shifted ? truncated - 1 : truncated;
}

}  // namespace cell_detail

// The cell that holds a point. Unlike RoundToCell, every border goes to the higher cell.
inline Vec2i CellAt(Vec2 point) {
    return {cell_detail::CellOf(point.x), cell_detail::CellOf(point.y)};
}

}  // namespace gloam
