// A grid of tiles, drawn as one. Cell (x, y) is one unit wide and centred on (x, y) + anchor of the object's local
// space; cells may be negative. Add a TileCollider to the object to make the tiles block or sense.
#pragma once

#include "platform/physics/cell_grid.h"
#include "platform/render/renderer.h"
#include "platform/tiles/tile.h"

namespace gloam {

class TileCollider;

class TileLayer : public Renderer {
public:
    Color color{1, 1, 1, 1};
    Vec2 anchor;  // set it before painting

    // An empty tile clears the cell.
    void SetTile(Vec2i cell, const Shared<Tile>& tile);
    Shared<Tile> GetTile(Vec2i cell) const { return palette_[cells_.At(cell)]; }
    bool HasTile(Vec2i cell) const { return cells_.At(cell) != 0; }
    void Clear();
    // Holds every cell that was given a tile since the last Clear().
    CellRange CellBounds() const { return painted_; }
    // The cell's centre.
    Vec2 CellToWorld(Vec2i cell) const;
    Vec2i WorldToCell(Vec2 point) const;

    Rect Bounds() const override;
    void Draw(Batch& batch) override;

private:
    friend class TileCollider;
    using PaletteIndex = uint16_t;

    PaletteIndex IndexOf(const Shared<Tile>& tile);
    void MakeRoomFor(Vec2i cell);
    bool IsSolid(Vec2i cell) const;
    void NoteSolidsChanged();
    Tile::Neighbours NeighboursOf(Vec2i cell) const;
    void DrawPiece(Batch& batch, Vec2i cell, const Tile::Piece& piece, Color tint) const;

    CellGrid<PaletteIndex> cells_;
    std::vector<Shared<Tile>> palette_{nullptr};  // entry 0 is the empty cell
    CellRange painted_;
    Ref<TileCollider> collider_;  // the one that has read the tiles since they last changed
};

}  // namespace gloam
