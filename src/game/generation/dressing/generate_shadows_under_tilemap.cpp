/*
 * Walks the layer's filled cells once on creation and spawns a child shadow for each, or only for
 * those with a gap among their eight neighbours. Soft shadows are a separate, optional step that
 * needs a TileCollider on the same object.
 */
#include "game/generation/dressing/generate_shadows_under_tilemap.h"

#include "game/generation/floor.h"
#include "game/generation/outline_shadows.h"
#include "platform/tiles/tile_collider.h"
#include "platform/tiles/tile_layer.h"

namespace gloam {

REFLECT(GenerateShadowsUnderTilemap, Component) {
    FIELDS(shadowPrefab, _updateSoftShadows, _onlyBorder);
}

void GenerateShadowsUnderTilemap::OnCreate() {
    const TileLayer& layer = *GetComponent<TileLayer>();
    // Shifts the shadows by the way from this object to its root; it is zero when both share a
    // position.
    const Vec2 toRoot = Owner()->Root()->Position2D() - Position2D();
    layer.CellBounds().ForEach([&](Vec2i cell) {
        if (!layer.HasTile(cell)) return;
        if (_onlyBorder && !AnyCell(BlockAround(cell), [&](Vec2i near) { return !layer.HasTile(near); })) return;
        Instantiate(shadowPrefab, layer.CellToWorld(cell) + toRoot, 0, Owner());
    });
    if (_updateSoftShadows) UpdateSoftShadows();
}

void GenerateShadowsUnderTilemap::UpdateSoftShadows() {
    CastOutlineShadows(*GetComponent<TileCollider>(), SceneObject::Create("ShadowContainer", Owner()));
}

}  // namespace gloam
