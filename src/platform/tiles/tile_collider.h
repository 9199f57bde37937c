// The solid tiles of the TileLayer on the same object as one collider or trigger. It follows the layer by itself, has
// no seams, and is solid throughout: queries find its inside, and a body that ends up there is put back outside.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/physics/cell_grid.h"
#include "platform/physics/collider.h"
#include "platform/physics/figure.h"

namespace gloam {

class TileCollider : public Collider {
public:
    // The closed outlines of the solid areas, corners only, in the layer's local space without Offset(). The solid side
    // is on the left, so a room's outline runs clockwise. Always up to date.
    const std::vector<std::vector<Vec2>>& Paths() const;
    int PathCount() const { return static_cast<int>(Paths().size()); }

    Figure Placed(const Affine& place) const override;
    void Validate() const override;

private:
    friend class TileLayer;

    void OnTilesChanged();
    const std::shared_ptr<const CellMask>& SolidCells() const;

    // Read from the layer when first needed after a change.
    mutable std::shared_ptr<const CellMask> solidCells_;
    mutable std::shared_ptr<const CellSurroundings> surroundings_;
    mutable Vec2 anchor_;
    mutable std::optional<std::vector<std::vector<Vec2>>> paths_;
};

}  // namespace gloam
