// A floor as a grid of cell types, before anything is painted or placed. Cell (x, y) lies at world position (x, y).
// The outermost ring and everything outside read as empty, whatever was written there.
#pragma once

#include <span>
#include <vector>

#include "game/core/c.h"
#include "platform/physics/cell_grid.h"
#include "platform/storage/nrbf.h"

namespace gloam {

using CellType = c::TileTypes;

// An authored tile in a cell; `z` is its index in a table of tiles.
struct CustomTile {
    int x = 0;
    int y = 0;
    int z = 0;

    bool operator==(const CustomTile&) const = default;
};

// The 3x3 block centred on a cell.
inline CellRange BlockAround(Vec2i cell) {
    return CellRange().Including(cell).Grown(1);
}

bool AnyCell(const CellRange& cells, auto&& fits) {
    for (int x = cells.min.x; x < cells.end.x; ++x) {
        for (int y = cells.min.y; y < cells.end.y; ++y) {
            if (fits(Vec2i{x, y})) return true;
        }
    }
    return false;
}

class Floor {
public:
    std::vector<CustomTile> customTilesList;  // Indexes into the TilesDatabase, kept for snapshots and clients.

    Floor() = default;
    Floor(int sizeX, int sizeY) : map_({{0, 0}, {sizeX, sizeY}}) {}

    int GetWidth() const { return Cells().Width(); }
    int GetHeight() const { return Cells().Height(); }
    const CellRange& Cells() const { return map_.Range(); }

    CellType GetTile(Vec2i cell) const { return IsInner(cell) ? map_.At(cell) : CellType::empty; }
    CellType GetTile(int x, int y) const { return GetTile(Vec2i{x, y}); }
    CellType GetTile(Vec2 pos) const { return GetTile(FloorToInt(pos.x), FloorToInt(pos.y)); }
    bool TileEquals(int x, int y, CellType type) const { return IsInner({x, y}) && GetTile(x, y) == type; }
    bool TileEquals(int x, int y, std::span<const CellType> types) const;
    bool TileEqualsOrHidden(int x, int y, CellType type) const;
    bool IsFloor(Vec2i cell) const { return GetTile(cell) == CellType::floor; }
    bool IsFloorOrHidden(Vec2i cell) const { return IsFloor(cell) || GetTile(cell) == CellType::hidden; }
    // Among the eight cells around, and among the four at the sides.
    bool HasNeighbour(int x, int y, CellType type) const;
    bool HasLineNeighbour(int x, int y, CellType type) const;
    bool Holds(const CellRange& cells, CellType type) const;
    // True when the rectangle, grown by `offset`, holds floor or comes near the grid's edge.
    bool CheckFieldFloor(int x1, int y1, int width, int height, int offset) const;
    // Whether every floor cell can be walked to from every other.
    bool IsInOnePiece() const;

    // Cells outside the grid are ignored.
    void SetTile(Vec2i cell, CellType type);
    void SetTile(int x, int y, CellType type) { SetTile(Vec2i{x, y}, type); }
    void FillArea(int x, int width, int y, int height, CellType type);
    void ClearMap();
    // Closes the floor with walls. Only those that touch no emptiness can be breakable, so the shell always holds.
    void NormalizeMap(bool allWallsDestroyable);

    // True where floor is stored, the ring included.
    BoolGrid GetBoolMap() const;
    void SetBoolMap(const BoolGrid& boolMap);
    // Both leave floor in exactly the listed cells. The text is "x:y;x:y"; other pieces are skipped.
    void SetPositionsArray(std::span<const Vec2> positions);
    void SetPositionsArray(std::string_view data);

private:
    bool IsInner(Vec2i cell) const { return Cells().Grown(-1).Contains(cell); }

    CellGrid<CellType> map_;
};

}  // namespace gloam
