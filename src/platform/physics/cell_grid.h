// A value for each cell of a range, and the walks over cells that tiles, queries and paths share.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "platform/physics/cell_range.h"

namespace gloam {

struct CellCrossing {
    Vec2i cell;
    float fraction = 0;  // of the segment, where it enters the cell
    Vec2 normal;         // of the side that it enters by; zero in the first cell
};

template <class T>
class CellGrid {
public:
    CellGrid() = default;
    explicit CellGrid(const CellRange& range, T value = {}) : range_(range), values_(range.Count(), value) {}

    const CellRange& Range() const { return range_; }
    // The default value outside the range.
    T At(Vec2i cell) const { return range_.Contains(cell) ? values_[IndexOf(cell)] : T{}; }
    // The cell must lie in the range.
    T& operator[](Vec2i cell) { return values_[IndexOf(cell)]; }
    // The place of a cell of the range among the values, which lie column by column: a walk that knows the range need
    // not test it for every cell.
    int PlaceOf(Vec2i cell) const { return IndexOf(cell); }
    const T& AtPlace(int place) const { return values_[place]; }
    T& AtPlace(int place) { return values_[place]; }
    void Fill(const T& value) { std::ranges::fill(values_, value); }
    // Follows a segment as FirstCellOnSegment does, to the first cell for which `stops(cell, At(cell))` holds.
    template <class Stops>
    std::optional<CellCrossing> FirstOnSegment(Vec2 from, Vec2 to, Stops stops) const;

private:
    int IndexOf(Vec2i cell) const { return (cell.x - range_.min.x) * range_.Height() + cell.y - range_.min.y; }

    CellRange range_;
    std::vector<T> values_;
};

using CellMask = CellGrid<uint8_t>;

// East, north, west, south: each a quarter turn to the left of the one before.
inline constexpr Vec2i kCellSides[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};

// The point of a cell that is nearest to `point`, at least `inset` from the cell's edges.
inline Vec2 NearestInCell(Vec2i cell, Vec2 point, float inset = 0) {
    const Vec2 center = cell.ToVec2();
    const float reach = 0.5f - inset;
    return {std::clamp(point.x, center.x - reach, center.x + reach),
            std::clamp(point.y, center.y - reach, center.y + reach)};
}

namespace cell_walk {

// One axis of a walk along a segment.
struct Axis {
    int step;
    int stepsLeft;
    float stride;  // the fraction of the segment that one cell takes
    float next;    // the fraction at which it enters the next cell

    Axis(float from, float to, int first, int last)
        : step(last > first ? 1 : -1),
          stepsLeft(std::abs(last - first)),
          stride(stepsLeft > 0 ? 1 / std::abs(to - from) : 0),
          next(std::abs(static_cast<float>(first) + 0.5f * static_cast<float>(step) - from) * stride) {}

    float Advance(int& coordinate) {
        coordinate += step;
        --stepsLeft;
        return std::exchange(next, next + stride);
    }
};

// Walks from the cell `first` of `from` to the cell `last` of `to`, and tells `stops` of each cell and of its place
// among values whose columns lie `columnStride` apart, counting from `place` for the first cell. It moves to the next
// column where the segment enters it no later than the next row, and so walks a column at a time: along a column,
// where most of a steep line's cells lie, the next column's crossing stays as it is.
template <class Stops>
std::optional<CellCrossing> Walk(Vec2 from, Vec2 to, Vec2i first, Vec2i last, int columnStride, int place,
                                 Stops stops) {
    Axis x(from.x, to.x, first.x, last.x);
    Axis y(from.y, to.y, first.y, last.y);
    const int placeStepX = x.step * columnStride;
    const int placeStepY = y.step;
    Vec2i cell = first;
    float fraction = 0;
    int rowEntered = first.y;  // the row in which the walk entered the column that it is in
    for (;;) {
        const bool inLastColumn = x.stepsLeft == 0;
        for (;;) {
            if (stops(cell, place)) {
                // It entered the cell from the side when it has not moved along the column since it entered it.
                CellCrossing at{cell, fraction, {}};
                if (cell != first) {
                    const bool sideways = cell.x != first.x && cell.y == rowEntered;
                    at.normal = (sideways ? Vec2i{-x.step, 0} : Vec2i{0, -y.step}).ToVec2();
                }
                return at;
            }
            if (y.stepsLeft == 0 || (!inLastColumn && x.next <= y.next)) break;
            fraction = y.Advance(cell.y);
            place += placeStepY;
        }
        if (inLastColumn) return std::nullopt;
        fraction = x.Advance(cell.x);
        place += placeStepX;
        rowEntered = cell.y;
    }
}

}  // namespace cell_walk

// Follows a segment through the cells, never diagonally, to the first one that `stops` it.
template <class Stops>
std::optional<CellCrossing> FirstCellOnSegment(Vec2 from, Vec2 to, Stops stops) {
    return cell_walk::Walk(from, to, CellAt(from), CellAt(to), 0, 0, [&](Vec2i cell, int) { return stops(cell); });
}

template <class T>
template <class Stops>
std::optional<CellCrossing> CellGrid<T>::FirstOnSegment(Vec2 from, Vec2 to, Stops stops) const {
    const Vec2i first = CellAt(from);
    const Vec2i last = CellAt(to);
    // Every cell of the walk lies in the rectangle of its first and its last.
    if (!range_.Contains(first) || !range_.Contains(last)) {
        return cell_walk::Walk(from, to, first, last, 0, 0, [&](Vec2i cell, int) { return stops(cell, At(cell)); });
    }
    const T* values = values_.data();
    return cell_walk::Walk(from, to, first, last, range_.Height(), IndexOf(first),
                           [&](Vec2i cell, int place) { return stops(cell, values[place]); });
}

// The nearest cell to `point` that `fits`, no more than `reach` cells away on either axis.
template <class Fits>
std::optional<Vec2i> NearestCell(Vec2 point, int reach, Fits fits) {
    const Vec2i origin = CellAt(point);
    if (fits(origin)) return origin;

    std::optional<Vec2i> best;
    float bestDistance = std::numeric_limits<float>::max();
    const auto consider = [&](Vec2i cell) {
        if (!fits(cell)) return;
        const float distance = Distance(cell.ToVec2(), point);
        if (distance >= bestDistance) return;
        best = cell;
        bestDistance = distance;
    };
    for (int ring = 1; ring <= reach && static_cast<float>(ring) - 0.5f < bestDistance; ++ring) {
        for (int along = -ring; along < ring; ++along) {
            consider(origin + Vec2i{along, -ring});
            consider(origin + Vec2i{ring, along});
            consider(origin + Vec2i{-along, ring});
            consider(origin + Vec2i{-ring, -along});
        }
    }
    return best;
}

// The closed outlines of the set cells, corners only, with the set side on the left.
std::vector<std::vector<Vec2>> TraceOutlines(const CellMask& mask);

}  // namespace gloam
