// The geometry of colliders, and the overlap tests and casts between them that triggers and queries share.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>

#include "platform/physics/cell_grid.h"

namespace gloam {

// Everything within `radius` of the convex hull of the points. One point makes a circle.
struct Convex {
    static constexpr int kMaxPoints = 8;

    // The count and the radius first, by the first points: most figures are circles, of one point.
    int count = 1;
    float radius = 0;
    std::array<Vec2, kMaxPoints> points;

    static Convex Circle(Vec2 center, float radius);
    static Convex Box(Vec2 center, Vec2 size, const Affine& place = {});

    std::span<const Vec2> Points() const { return {points.data(), static_cast<size_t>(count)}; }
    Convex Shifted(Vec2 shift) const;
    Vec2 Center() const;
    Rect Bounds() const;
};

// For each cell of a field and of the ring of cells around it, a bit for each of its eight neighbours that is solid
// (the first for the one to the east, then a quarter turn at a time by way of the corners), and kSolidCell when the
// cell is solid itself: what a line that keeps clear of the cells passes nearest.
using CellSurroundings = CellGrid<uint16_t>;
inline constexpr uint16_t kSolidCell = 1 << 8;
CellSurroundings SurroundingsOf(const CellMask& cells);

// A convex shape, or else a field of solid cells. What tells a circle first, up to its centre: most figures are
// circles.
struct Figure {
    std::shared_ptr<const CellMask> cells = nullptr;
    Convex convex;
    Affine place = {};  // from the cells' space into the world
    // Of the cells, when known: lines that miss them may then be told how far they keep from them.
    std::shared_ptr<const CellSurroundings> surroundings = nullptr;

    Rect Bounds() const;
};

struct Impact {
    float fraction = 0;  // of the travel; 0 when the two overlap from the start
    Vec2 normal;         // away from what was hit
};

// Shapes nearer than this touch.
inline constexpr float kTouchingGap = 1e-4f;

bool Overlap(const Convex& shape, const Figure& figure);
// Two fields of cells never overlap.
bool OverlapFigures(const Figure& first, const Figure& second);
// Two circles, the commonest pair, are tested in place.
inline bool Overlap(const Figure& first, const Figure& second) {
    if (first.cells || second.cells || first.convex.count != 1 || second.convex.count != 1)
        return OverlapFigures(first, second);
    const float reach = first.convex.radius + second.convex.radius + kTouchingGap;
    return (second.convex.points[0] - first.convex.points[0]).SqrLength() <= reach * reach;
}

// Where `shape`, moving by `travel`, first touches the figure.
std::optional<Impact> Cast(const Convex& shape, Vec2 travel, const Figure& figure);
// Whether a point moving by `travel` touches the figure: Cast() of the point without working out where.
bool Crosses(Vec2 from, Vec2 travel, const Figure& figure);
// Whether such a point crosses a field of cells as Crosses() tells it, and if so how deep into the solid cells a point
// of its way lies where it first meets one: how far that point is from every cell that is not solid. A way whose two
// ends lie nearer than that, less what rounding may take, to these two ends meets a solid cell too. Zero when that
// cannot be told, for a field that is turned or scaled.
std::optional<float> DepthInCells(Vec2 from, Vec2 travel, const Figure& field);
// The same, and for a way that crosses no solid cell, how near it comes to one, as far as a cell: a way whose two ends
// lie nearer than that, less what rounding may take, to these two ends crosses none either. Zero when that cannot be
// told, for a field that is turned or scaled or whose surroundings are not known.
struct CellsOnWay {
    bool crosses = false;
    float room = 0;  // the depth where it crosses, else the clearance
};
CellsOnWay MeasureWayInCells(Vec2 from, Vec2 travel, const Figure& field);

// `bounds` together with all that it passes over on the way.
Rect Swept(const Rect& bounds, Vec2 travel);

}  // namespace gloam
