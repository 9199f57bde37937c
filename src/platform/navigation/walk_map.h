// Which cells can be walked, and which of them are joined to each other.
#pragma once

#include "platform/physics/cell_grid.h"

namespace gloam {

enum class Footing : uint8_t { blocked, open, detour };

class WalkMap {
public:
    WalkMap() = default;
    explicit WalkMap(const CellRange& range) : footing_(range) {}

    const CellRange& Range() const { return footing_.Range(); }
    Footing At(Vec2i cell) const { return footing_.At(cell); }
    const CellGrid<Footing>& Footings() const { return footing_; }
    bool IsWalkable(Vec2i cell) const { return At(cell) != Footing::blocked; }
    // Whether that changed anything.
    bool Set(Vec2i cell, Footing footing);

    // Cells can reach each other exactly when their regions are equal. Blocked cells are in region 0.
    int RegionOf(Vec2i cell) const;
    // Whether something as wide as twice `radius` can go straight from one point to the other over open cells. The
    // cells of the two points themselves are not held against it.
    bool IsLaneOpen(Vec2 from, Vec2 to, float radius) const;

private:
    const CellGrid<int>& FindRegions() const;
    // Whether every cell in the rectangle of two cells of the map is open; false when it reaches past the map.
    bool IsOpenThroughout(Vec2i first, Vec2i last) const;
    const std::vector<int>& CountClosed() const;

    CellGrid<Footing> footing_;
    mutable std::optional<CellGrid<int>> regions_;
    // For each cell, the cells that are not open from the map's lower left corner up to it, on a grid one larger on
    // each axis that starts with zeros: a rectangle's count is then four reads, however large it is.
    mutable std::optional<std::vector<int>> closedBelow_;
};

}  // namespace gloam
