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

    CellGrid<Footing> footing_;
    mutable std::optional<CellGrid<int>> regions_;
};

}  // namespace gloam
