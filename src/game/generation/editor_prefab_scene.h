// Three tile layers in which an authoring tool previews a room template.
#pragma once

#include "platform/tiles/tile_layer.h"

namespace gloam {

class EditorPrefabScene : public Component {
public:
    static inline Ref<EditorPrefabScene> Instance;  // The enabled one.

    Ref<TileLayer> tilemap_floor, tilemap_floorOverlay, tilemap_walls;

    void DrawTile(int x, int y, const Shared<Tile>& tile, bool wall);
    void DrawTileOverlay(int x, int y, const Shared<Tile>& tile) { tilemap_floorOverlay->SetTile({x, y}, tile); }
    // Overlay tiles are cleared only near the origin.
    void ClearTilemap();

    void OnEnable() override { Instance = this; }
    void OnDisable() override;

private:
    std::vector<Vec2i> tiles_cache;
};

}  // namespace gloam
