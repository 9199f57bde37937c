/*
 * Turns the solid tiles of the layer into the shape that physics uses, built on demand and kept
 * until the tiles change. SolidCells fills the mask, the surroundings and the anchor together, so
 * it has to run before the other two are read.
 */
#include "platform/tiles/tile_collider.h"

#include "platform/physics/figure.h"
#include "platform/tiles/tile_layer.h"

namespace gloam {

REFLECT(TileCollider, Collider) {}

const std::vector<std::vector<Vec2>>& TileCollider::Paths() const {
    // After a change the old paths_ linger until SolidCells runs, so both are checked.
    if (paths_ && solidCells_) return *paths_;
    paths_ = TraceOutlines(*SolidCells());
    for (std::vector<Vec2>& path : *paths_) {
        for (Vec2& corner : path) corner += anchor_;
    }
    return *paths_;
}

Figure TileCollider::Placed(const Affine& place) const {
    const std::shared_ptr<const CellMask>& cells = SolidCells();
    return {.cells = cells, .place = place * Affine{.origin = Offset() + anchor_}, .surroundings = surroundings_};
}

void TileCollider::Validate() const {
    if (!GetComponent<TileLayer>()) throw DataError("a TileCollider needs a TileLayer on its object");
}

void TileCollider::OnTilesChanged() {
    solidCells_.reset();
    Reshape();
}

const std::shared_ptr<const CellMask>& TileCollider::SolidCells() const {
    if (solidCells_) return solidCells_;
    CellMask solid;
    if (const Ref<TileLayer> layer = GetComponent<TileLayer>()) {
        // Registers for the next change only: the layer drops this pointer when it notifies, and
        // the next rebuild sets it again.
        layer->collider_ = this;
        anchor_ = layer->anchor;
        solid = CellMask(layer->CellBounds());
        solid.Range().ForEach([&](Vec2i cell) { solid[cell] = layer->IsSolid(cell); });
    }
    paths_.reset();
    surroundings_ = std::make_shared<const CellSurroundings>(SurroundingsOf(solid));
    solidCells_ = std::make_shared<const CellMask>(std::move(solid));
    return solidCells_;
}

}  // namespace gloam
