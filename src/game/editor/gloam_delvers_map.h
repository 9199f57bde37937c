// A hand-made level: a wall grid and the floor grids above it, what stands on them, and where the hero starts.
// Grid 0 holds the walls and grid k the floor layer k - 1. See docs/editor.md for the stored form.
#pragma once

#include <map>

#include "game/editor/in_editor_tile.h"
#include "game/saving/dung.h"
#include "game/world_objects/floor_surface_types.h"
#include "platform/physics/cell_grid.h"

namespace gloam {

class TileLayer;

class GloamDelversMap {
public:
    using TileGrid = CellGrid<Shared<InEditor_Tile>>;

    struct MapData {
        std::vector<int> indexes;  // One row; -1 is an empty cell.
    };
    struct MapDataList {
        std::vector<MapData> mapDatas;
    };
    struct LayerData {
        std::string layerID;
        int layerNumber = 0;
        int iconID = 0;
        int layerType = 0;  // A position in the list of surfaces, which are themselves flags.
        float speedModifier = 1;

        FloorSurfaceTypes Surface() const;
    };
    // The tile layers that show a map. The default floor lies wherever the base layer is empty.
    struct View {
        Ref<TileLayer> walls;
        std::span<const Ref<TileLayer>> floors;
        Shared<InEditor_Tile> defaultFloor;
    };

    static constexpr int Borders = 6;  // The frame, in which only walls can be painted.
    static constexpr int kMargin = 2 * Borders + 1;
    static constexpr int kMostLayers = 5;
    static constexpr float kFastestLayer = 2;

    std::string MapTitle;
    std::vector<TileGrid> MapLayers;
    std::vector<MapDataList> mapWrapper;
    std::vector<DungObject> savingObjects;
    std::vector<Vec2> SpawnPosition;
    std::vector<float> SpawnRotation;
    std::vector<LayerData> layersData;
    int dateYear = 0, dateMonth = 0, dateDay = 0, dateHour = 0, dateMinute = 0;

    // The grids (gloam_delvers_map.cpp)
    GloamDelversMap() = default;
    // The sizes are those inside the frame.
    GloamDelversMap(int sizeX, int sizeY, Shared<InEditor_Tile> fillTile, Shared<InEditor_Tile> wallTile);
    int LayersCountCurrent() const { return Count(layersData); }
    CellRange Cells() const { return MapLayers.empty() ? CellRange{} : MapLayers[0].Range(); }
    int SizeX() const { return Cells().Width(); }
    int SizeY() const { return Cells().Height(); }
    bool isInitialized() const { return !Cells().Empty(); }
    void AddLayer(int sizeX, int sizeY);
    void AddLayer();
    void AddLayerData();
    void FillBaseFloor(int x, int y, int width, int height, int gridIndex, Shared<InEditor_Tile> tile);
    bool CheckPoint(int x, int y, int layer, bool useBorder, int borderMod) const;
    // A wall tile goes to the wall grid whatever the layer; layer -1 takes any other tile there too.
    void DrawOnMap(Shared<InEditor_Tile> tile, int x, int y, int layerIndex);
    Shared<InEditor_Tile> GetTile(int x, int y, int gridIndex) const { return MapLayers.at(gridIndex).At({x, y}); }

    // The stored form (gloam_delvers_map_storing.cpp)
    std::string DateCreate() const;
    void SaveDate();
    // Runs the four preparations below, which read the editor's scene.
    void PrepareToSave();
    void PrepareToSaveMap();
    void PrepareToSaveObjects();
    void PrepareToSaveSpawnPositions();
    void PrepareToSaveNormalizeObjects();
    // Both throw DataError for what cannot be a map.
    static GloamDelversMap Parse(std::string_view json, const TilePalette& palette);
    void LoadMapFromWrapper(const TilePalette& palette);

    // The scene (gloam_delvers_map_scene.cpp). An area limits the work to the cells in it.
    void RedrawMap(const View& view) { RedrawMap(view, Cells()); }
    void RedrawMap(const View& view, const CellRange& area);
    void LoadObjects(bool inEditor) const;
    // A starting point, and the facing there, within bounds whatever the file said.
    std::pair<Vec2, float> SpawnPoint(int index) const;
    void LoadSpawnPositions() const;
    void GenerateShadows(Ref<SceneObject> parent, Ref<SceneObject> shadow) { GenerateShadows(parent, shadow, Cells()); }
    void GenerateShadows(Ref<SceneObject> parent, Ref<SceneObject> shadow, const CellRange& area);
    void RemoveShadows();
    static void GenerateSoftShadows(Ref<TileLayer> wallLayer, Ref<SceneObject> shadowsContainer, Color lightColor);

private:
    void CheckStoredSizes() const;
    void RedrawCell(const View& view, Vec2i cell);
    bool FacesOpenSpace(Vec2i cell) const;

    std::map<Vec2i, Ref<SceneObject>> shadows_;
};

}  // namespace gloam
