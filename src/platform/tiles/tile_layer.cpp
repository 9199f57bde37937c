/*
 * Stores a grid of indices into a palette of tiles, grows it as cells are painted, and draws the
 * part in view. SetTile and Clear tell the collider when solid cells may have changed. Every cell
 * in painted_ lies inside the grid, which is why drawing can index it directly.
 */
#include "platform/tiles/tile_layer.h"

#include "platform/physics/figure.h"
#include "platform/tiles/tile_collider.h"

namespace gloam {
namespace {

constexpr int kFarthestCell = 2048;  // cells come from files and peers too, and each one in between takes memory
constexpr int kSpareCells = 16;      // added on every side when the layer grows
constexpr int kOverhang = 1;         // how many cells a tile's sprite may reach beyond its own

}  // namespace

REFLECT(TileLayer, Renderer) {
    FIELDS(color, anchor);
}

void TileLayer::SetTile(Vec2i cell, const Shared<Tile>& tile) {
    if (GetTile(cell) == tile) return;
    if (!CellRange{}.Grown(kFarthestCell).Contains(cell)) {
        Log::Warning("{0}: the cell ({1}, {2}) is too far out for a tile", Owner()->Path(), cell.x, cell.y);
        return;
    }
    MakeRoomFor(cell);
    const bool wasSolid = IsSolid(cell);
    cells_[cell] = IndexOf(tile);
    // Erasing a tile also keeps its cell in painted_; the range starts over only in Clear.
    painted_ = painted_.Including(cell);
    if (IsSolid(cell) != wasSolid) NoteSolidsChanged();
}

void TileLayer::Clear() {
    cells_ = {};
    palette_.resize(1);
    painted_ = {};
    NoteSolidsChanged();
}

Vec2 TileLayer::CellToWorld(Vec2i cell) const {
    return Owner()->World().Point(cell.ToVec2() + anchor);
}

Vec2i TileLayer::WorldToCell(Vec2 point) const {
    return CellAt(Owner()->World().Inverse().Point(point) - anchor);
}

TileLayer::PaletteIndex TileLayer::IndexOf(const Shared<Tile>& tile) {
    // Each tile gets one index, which lets NeighboursOf compare indices instead of tiles.
    const auto index = std::find(palette_.begin(), palette_.end(), tile) - palette_.begin();
    if (index == std::ssize(palette_)) palette_.push_back(tile);
    return static_cast<PaletteIndex>(index);
}

void TileLayer::MakeRoomFor(Vec2i cell) {
    if (cells_.Range().Contains(cell)) return;
    // Sized from painted_, so spare cells do not pile up with each growth. A first tile at x = 0
    // leaves room up to 16, and painting eastward copies the grid again only at x = 17.
    CellGrid<PaletteIndex> larger(painted_.Including(cell).Grown(kSpareCells));
    painted_.ForEach([&](Vec2i each) { larger[each] = cells_[each]; });
    cells_ = std::move(larger);
}

bool TileLayer::IsSolid(Vec2i cell) const {
    return HasTile(cell) && palette_[cells_.At(cell)]->solid;
}

void TileLayer::NoteSolidsChanged() {
    // The pointer is cleared before the call, so a registration made during it is kept.
    if (const Ref<TileCollider> collider = std::exchange(collider_, nullptr)) collider->OnTilesChanged();
}

Rect TileLayer::Bounds() const {
    const CellRange reach = painted_.Grown(kOverhang + 1);
    return ToWorld(Rect::FromCorners(reach.min.ToVec2() + anchor, reach.end.ToVec2() + anchor));
}

void TileLayer::Draw(Batch& batch) {
    const Rect view = Convex::Box(batch.View().Center(), batch.View().Size(), Owner()->World().Inverse()).Bounds();
    // Grown before it is cut to painted_, so that a tile just outside the view still draws the
    // part that overhangs into it.
    const CellRange visible =
        CellRange::Covering(view.Min() - anchor, view.Max() - anchor).Grown(kOverhang).Within(painted_);

    visible.ForEach([&](Vec2i cell) {
        const Tile* tile = palette_[cells_[cell]].Get();
        if (tile) DrawPiece(batch, cell, tile->Face(cell, tile->rules.empty() ? 0 : NeighboursOf(cell)), tile->color);
    });

    // After all the faces, since a trim may overhang its neighbours.
    std::vector<Tile::Piece> trims;
    visible.ForEach([&](Vec2i cell) {
        const Tile* tile = palette_[cells_[cell]].Get();
        if (!tile || tile->trims.empty()) return;
        trims.clear();
        tile->AddTrims(cell, NeighboursOf(cell), trims);
        for (const Tile::Piece& trim : trims) DrawPiece(batch, cell, trim, tile->color);
    });
}

Tile::Neighbours TileLayer::NeighboursOf(Vec2i cell) const {
    Tile::Neighbours neighbours = 0;
    // Ring order gives the bits: the same tile to the east and north sets bits 0 and 2, which is
    // 5.
    for (int bit = 0; const Vec2i side : Tile::kRing)
        neighbours |= (cells_.At(cell + side) == cells_.At(cell)) << bit++;
    return neighbours;
}

void TileLayer::DrawPiece(Batch& batch, Vec2i cell, const Tile::Piece& piece, Color tint) const {
    if (!piece.sprite) return;
    // The turned side and its perpendicular become the piece's axes, so it turns about the cell's
    // anchor point.
    const Vec2 right = kCellSides[piece.quarterTurns].ToVec2();
    batch.SetTransform(Owner()->World() * Affine{right, right.Perpendicular(), cell.ToVec2() + anchor});
    batch.DrawSprite(*piece.sprite, tint * color);
}

}  // namespace gloam
