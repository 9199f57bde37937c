/*
 * Converts a map to and from the form that is written as JSON. PrepareToSave gathers the grids,
 * objects and starting points into the stored fields. Parse reads those fields back, checks their
 * sizes and rebuilds the grids from tile numbers. Tiles are stored as positions in the palette, so
 * a map has to be read with a palette in the same order.
 */
#include "game/editor/gloam_delvers_map.h"
#include "game/editor/in_editor_manager.h"
#include "game/editor/scene_markers.h"
#include "game/saving/saving_object.h"
#include "platform/common/calendar.h"
#include "platform/reflect/json.h"

namespace gloam {
namespace {

constexpr int kEmptyCell = -1;
// The side includes the margin of 13, so the largest map that loads has 243 cells inside the
// frame.
constexpr int kLongestSide = 256;
constexpr int kMostObjects = 20000;
constexpr int kMostSpawnPoints = 1000;
constexpr float kHundredths = 100;
constexpr int kFullTurn = 360;

// Cuts towards zero. The slack keeps a value that was just loaded from losing one more at every save.
int Whole(float value) {
    // A product of 114.999 becomes 115.009 and is cut to 115, while 114.5 still gives 114. The
    // sign makes -114.999 come out as -115.
    constexpr float kSlack = 0.01f;
    return TruncateToInt(value + Sign(value) * kSlack);
}

Vec2i InHundredths(Vec2 value) {
    return {Whole(value.x * kHundredths), Whole(value.y * kHundredths)};
}

void Require(bool holds, const char* otherwise) {
    if (!holds) throw DataError(otherwise);
}

}  // namespace

REFLECT(GloamDelversMap::MapData) {
    FIELDS(indexes);
}
REFLECT(GloamDelversMap::MapDataList) {
    FIELDS(mapDatas);
}
REFLECT(GloamDelversMap::LayerData) {
    FIELDS(layerID, layerNumber, iconID, layerType, speedModifier);
}
// MapLayers is not among the fields: the grids travel as mapWrapper, which must be filled before
// writing and unpacked after reading.
REFLECT(GloamDelversMap) {
    FIELDS(MapTitle, mapWrapper, savingObjects, SpawnPosition, SpawnRotation, layersData, dateYear, dateMonth, dateDay,
           dateHour, dateMinute);
}

std::string GloamDelversMap::DateCreate() const {
    // A year of 0 means that no date was saved, and the numbers then appear without padding.
    // Seconds are not stored, so the full pattern ends in 00.
    const char* pattern = dateYear != 0 ? "{0:00}.{1:00}.{2} {3:00}:{4:00}:00" : "{0}.{1}.{2} {3}:{4}";
    return Format(pattern, dateDay, dateMonth, dateYear, dateHour, dateMinute);
}

void GloamDelversMap::SaveDate() {
    const DateTime now = Calendar::Now();
    dateYear = now.year;
    dateMonth = now.month;
    dateDay = now.day;
    dateHour = now.hour;
    dateMinute = now.minute;
}

// The normalizing must come after the objects are gathered, because it rewrites their fresh
// records.
void GloamDelversMap::PrepareToSave() {
    PrepareToSaveMap();
    PrepareToSaveObjects();
    PrepareToSaveSpawnPositions();
    PrepareToSaveNormalizeObjects();
}

void GloamDelversMap::PrepareToSaveMap() {
    mapWrapper.clear();
    for (const TileGrid& grid : MapLayers) {
        // One entry for each y, holding the numbers along x. Cells without a tile keep the -1 they
        // start with.
        std::vector<MapData> rows(SizeY(), {std::vector<int>(SizeX(), kEmptyCell)});
        Cells().ForEach([&](Vec2i cell) {
            if (const Shared<InEditor_Tile> tile = grid.At(cell)) rows[cell.y].indexes[cell.x] = tile->index;
        });
        mapWrapper.push_back({std::move(rows)});
    }
}

// An object whose placement was undone is still there, switched off.
void GloamDelversMap::PrepareToSaveObjects() {
    savingObjects.clear();
    const InEditor_Manager& editor = *InEditor_Manager::Instance;
    for (const Ref<SceneObject>& parent : {editor.ObjectsParent, editor.CreaturesParent}) {
        for (const Ref<SceneObject>& object : parent->Children()) {
            const Ref<SavingObject> marker = object->GetComponent<SavingObject>();
            // Children without a SavingObject have no path to be found by on loading, so they are
            // left out.
            if (!marker || !object->ActiveSelf()) continue;
            DungObject& record = savingObjects.emplace_back();
            record.SetTransform(*object);
            record.path = marker->path;
        }
    }
}

void GloamDelversMap::PrepareToSaveSpawnPositions() {
    SpawnPosition.clear();
    SpawnRotation.clear();
    for (const Ref<SceneObject>& marker : InEditor_SpawnPosition::InstanceS) {
        // Position and facing are skipped or added together, so one index serves both lists.
        if (!marker || !marker->ActiveSelf()) continue;
        SpawnPosition.push_back(marker->Position2D());
        SpawnRotation.push_back(marker->Angle());
    }
}

// Moves the floats into whole numbers: a position of 1.5 becomes 150 and its float becomes 0. A
// second run on the same records would read those zeros and lose the placement, so
// PrepareToSaveObjects has to refill them first.
void GloamDelversMap::PrepareToSaveNormalizeObjects() {
    for (DungObject& record : savingObjects) {
        record.posInt = InHundredths(std::exchange(record.position, {}));
        record.rotZ = Whole(std::exchange(record.rotation, {}).Angle()) % kFullTurn;
        record.szInt = InHundredths(std::exchange(record.size, {}));
    }
}

GloamDelversMap GloamDelversMap::Parse(std::string_view json, const TilePalette& palette) {
    GloamDelversMap map = FromJson<GloamDelversMap>(json);
    map.LoadMapFromWrapper(palette);
    return map;
}

void GloamDelversMap::CheckStoredSizes() const {
    // Comes first because the sizes below are read from the first row of the first grid.
    Require(!mapWrapper.empty() && !mapWrapper[0].mapDatas.empty(), "it has no tiles");
    // The wall grid is not a layer, so six grids are the limit for five layers. The layer data is
    // counted too, as a file may list more layers than it has grids.
    Require(std::max(Count(mapWrapper) - 1, LayersCountCurrent()) <= kMostLayers, "it has too many layers");
    const int height = Count(mapWrapper[0].mapDatas);
    const int width = Count(mapWrapper[0].mapDatas[0].indexes);
    Require(width > 0 && std::max(width, height) <= kLongestSide, "its size is impossible");
    // LoadMapFromWrapper walks the grids by the size of the first one and indexes without checks,
    // so a shorter row would be read past its end.
    for (const MapDataList& grid : mapWrapper) {
        Require(Count(grid.mapDatas) == height, "its layers differ in size");
        for (const MapData& row : grid.mapDatas) Require(Count(row.indexes) == width, "its rows differ in length");
    }
    Require(Count(savingObjects) <= kMostObjects, "it has too many objects");
    Require(Count(SpawnPosition) <= kMostSpawnPoints, "it has too many starting points");
}

void GloamDelversMap::LoadMapFromWrapper(const TilePalette& palette) {
    // Must precede the rest, which indexes the stored rows and allocates by their sizes. Layer
    // data absent from the file is then added: four grids without any data give three layers, and
    // a lone wall grid gives one.
    CheckStoredSizes();
    while (LayersCountCurrent() < std::max(Count(mapWrapper) - 1, 1)) AddLayerData();
    for (LayerData& layer : layersData) layer.speedModifier = Clamp(layer.speedModifier, 0, kFastestLayer);

    const std::vector<MapData>& rows = mapWrapper[0].mapDatas;
    // Sized by the layer data, so a layer without a stored grid starts empty.
    MapLayers.assign(LayersCountCurrent() + 1, TileGrid({{0, 0}, {Count(rows[0].indexes), Count(rows)}}));
    for (int grid = 0; grid < Count(mapWrapper); ++grid) {
        Cells().ForEach([&](Vec2i cell) {
            const int index = mapWrapper[grid].mapDatas[cell.y].indexes[cell.x];
            if (index == kEmptyCell) return;
            // With -1 already handled above, a number outside the palette rejects the whole map.
            Require(HasIndex(palette, index), "it has an unknown tile");
            MapLayers[grid][cell] = palette[index];
        });
    }
}

}  // namespace gloam
