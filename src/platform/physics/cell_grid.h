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
    void Fill(const T& value) { std::ranges::fill(values_, value); }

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

struct CellCrossing {
    Vec2i cell;
    float fraction = 0;  // of the segment, where it enters the cell
    Vec2 normal;         // of the side that it enters by; zero in the first cell
};

// Follows a segment through the cells, never diagonally, to the first one that `stops` it.
template <class Stops>
std::optional<CellCrossing> FirstCellOnSegment(Vec2 from, Vec2 to, Stops stops) {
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

    CellCrossing at{CellAt(from), 0, {}};
    const Vec2i last = CellAt(to);
    Axis x(from.x, to.x, at.cell.x, last.x);
    Axis y(from.y, to.y, at.cell.y, last.y);
    // The side it entered by is worked out once, for the cell that stops it.
    bool moved = false;
    bool sideways = false;
    while (!stops(at.cell)) {
        if (x.stepsLeft == 0 && y.stepsLeft == 0) return std::nullopt;
        sideways = y.stepsLeft == 0 || (x.stepsLeft > 0 && x.next <= y.next);
        at.fraction = sideways ? x.Advance(at.cell.x) : y.Advance(at.cell.y);
        moved = true;
    }
    if (moved) at.normal = (sideways ? Vec2i{-x.step, 0} : Vec2i{0, -y.step}).ToVec2();
    return at;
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
