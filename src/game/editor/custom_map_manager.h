// Builds the level of the scene "CUSTOM_MAP" from the map that the editor handed over.
#pragma once

#include "game/editor/gloam_delvers_map.h"

namespace gloam {

class TilemapTrigger_CustomAppearance;

class CustomMapManager : public Component {
public:
    static constexpr std::string_view kMapKey = "customMapDATA";

    Ref<TileLayer> tilemap_FloorPrefab, tilemap_Walls, tilemap_Minimap;
    Shared<Tile> wallsMinimap, floorMinimap;
    std::vector<Ref<TileLayer>> tilemap_Floor;
    Ref<SceneObject> shadowsColliders, shadowsTiles, shadowTilePrefab;
    Ref<TilemapTrigger_CustomAppearance> appearance_water;
    GloamDelversMap CurrentMap;

    void OnCreate() override;
    // Both throw DataError for what is no map, before anything is built.
    void LoadCustomMap(std::string_view mapJSON);
    void LoadCustomMapFromFile(const std::string& path);
    void InstantiateCharacter() const;

private:
    void AddFloorLayer(const GloamDelversMap::LayerData& data);
    void AddSurface(TileLayer& layer, const GloamDelversMap::LayerData& data) const;
    void PaintMinimap() const;
    Routine BuildLightAndGrid();
};

}  // namespace gloam
