/*
 * Draws preview tiles into the floor, wall and overlay layers and wipes them when disabled.
 * DrawTile remembers its cells, so floor and wall tiles are cleared wherever they lie.
 */
#include "game/generation/editor_prefab_scene.h"

namespace gloam {
namespace {

constexpr CellRange kPreviewArea{{-10, -10}, {10, 10}};

}  // namespace

REFLECT(EditorPrefabScene, Component) {
    FIELDS(tilemap_floor, tilemap_floorOverlay, tilemap_walls);
}

void EditorPrefabScene::DrawTile(int x, int y, const Shared<Tile>& tile, bool wall) {
    (wall ? tilemap_walls : tilemap_floor)->SetTile({x, y}, tile);
    tiles_cache.push_back({x, y});
}

void EditorPrefabScene::ClearTilemap() {
    for (const Ref<TileLayer>& layer : {tilemap_floor, tilemap_floorOverlay, tilemap_walls}) {
        if (!layer) continue;
        kPreviewArea.ForEach([&](Vec2i cell) { layer->SetTile(cell, {}); });
        if (layer == tilemap_floorOverlay) continue;
        for (const Vec2i cell : tiles_cache) layer->SetTile(cell, {});
    }
}

void EditorPrefabScene::OnDisable() {
    Instance = {};
    ClearTilemap();
    // Emptied only after ClearTilemap, which still needs the remembered cells to reach tiles
    // outside kPreviewArea.
    tiles_cache.clear();
}

}  // namespace gloam
