/*
 * Brings a map's data into a scene, both for editing and for play. RedrawMap copies the grids into
 * tile layers, LoadObjects and LoadSpawnPositions make the things that stand on them, and the
 * shadow methods follow the walls. Values from the stored records are bounded before they reach a
 * scene object. The map remembers its wall shadows by cell, so that a redraw of a small area
 * touches few of them.
 */
#include "game/ai/ai_controller.h"
#include "game/core/game_manager.h"
#include "game/editor/editor_copy.h"
#include "game/editor/gloam_delvers_map.h"
#include "game/editor/in_editor_manager.h"
#include "game/editor/map_catalog.h"
#include "game/editor/scene_markers.h"
#include "game/generation/dressing/random_variants.h"
#include "game/generation/outline_shadows.h"
#include "game/player/camera_controller.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/tiles/tile.h"
#include "platform/tiles/tile_collider.h"
#include "platform/tiles/tile_layer.h"

namespace gloam {
namespace {

constexpr float kHundredth = 0.01f;
constexpr float kSmallestScale = 0.1f;
constexpr float kLargestScale = 10;
constexpr float kFarthest = 1000;

// The numbers come from a file, so they may be anything.
Vec2 Bounded(Vec2 value, float low, float high) {
    return {Clamp(value.x, low, high), Clamp(value.y, low, high)};
}

float FiniteAngle(float degrees) {
    return std::isfinite(degrees) ? degrees : 0;
}

// Whole numbers that are all zero mean that the record keeps the value as floats.
Vec2 Stored(Vec2i hundredths, Vec2 floats) {
    return hundredths == Vec2i{} ? floats : hundredths.ToVec2() * kHundredth;
}

void PoseAsStored(SceneObject& object, const DungObject& record) {
    object.SetPosition(Bounded(Stored(record.posInt, record.position), -kFarthest, kFarthest));
    // The whole angle wins when it is not 0, and full turns are dropped: 450 becomes 90.
    object.SetAngle(record.rotZ != 0 ? static_cast<float>(record.rotZ % 360) : FiniteAngle(record.rotation.Angle()));
    object.SetLocalScale({Bounded(Stored(record.szInt, record.size), kSmallestScale, kLargestScale), 1});
}

void PlaceInEditor(Ref<SceneObject> source, const DungObject& record) {
    const Ref<SceneObject> copy = MakeEditorCopy(source, InEditor_Manager::Instance->ParentFor(*source));
    PoseAsStored(*copy, record);
    MakeSelectable(*copy);
}

void PlaceInPlay(Ref<SceneObject> source, const DungObject& record) {
    const Ref<SceneObject> copy = InstantiateWith(source, {}, [&](SceneObject& fresh) {
        // Posing and the removal of the random turn are done in the callback, on the fresh copy,
        // so that the stored angle is the one that stays.
        PoseAsStored(fresh, record);
        DestroyNow(fresh.GetComponent<RandomRotationOnStart>());  // The map's author has turned it.
    });
    if (GameManager::Instance) GameManager::Instance->AddMob(copy->GetComponent<AIController>(), true);
}

// A wall tile in a floor grid shows nothing. The override look serves layers above the base; the
// base layer keeps the tile's plain look.
Shared<Tile> FloorLook(const Shared<InEditor_Tile>& tile, bool aboveBase) {
    if (!tile || tile->IsWall()) return {};
    const Shared<InEditor_TileFloor> floor = tile.As<InEditor_TileFloor>();
    return aboveBase && floor && floor->_overrideLayerTile ? floor->_overrideLayerTile : tile->_tile;
}

}  // namespace

void GloamDelversMap::RedrawMap(const View& view, const CellRange& area) {
    area.ForEach([&](Vec2i cell) {
        // Also drops cells of the area that lie outside the map, which RedrawCell relies on when
        // it indexes the grids.
        if (CheckPoint(cell.x, cell.y, 0, false, 0)) RedrawCell(view, cell);
    });
}

void GloamDelversMap::RedrawCell(const View& view, Vec2i cell) {
    Shared<InEditor_Tile>& wall = MapLayers[0][cell];
    // This changes the map and not just the view: a tile that is no wall is taken out of the wall
    // grid, so later shadows do not count it.
    if (wall && !wall->IsWall()) wall = nullptr;
    view.walls->SetTile(cell, wall ? wall->_tile : nullptr);
    for (int layer = 0; layer < LayersCountCurrent(); ++layer) {
        const Shared<Tile> look = FloorLook(MapLayers[layer + 1][cell], layer > 0);
        // A map with a single floor layer gets no default floor, and its empty cells stay bare.
        const bool needsDefault = !look && layer == 0 && LayersCountCurrent() > 1;
        // The view must hold at least as many floors as the map has layers, since a span's index
        // is not checked.
        view.floors[layer]->SetTile(cell, needsDefault ? view.defaultFloor->_tile : look);
    }
}

void GloamDelversMap::LoadObjects(bool inEditor) const {
    const Shared<MapCatalog> catalog = MapCatalog::Load();
    for (const DungObject& record : savingObjects) {
        // A record whose path the catalog does not know is passed over, and the rest still load.
        if (const Ref<SceneObject> source = catalog->Find(record.path)) {
            inEditor ? PlaceInEditor(source, record) : PlaceInPlay(source, record);
        }
    }
}

std::pair<Vec2, float> GloamDelversMap::SpawnPoint(int index) const {
    // A missing facing counts as 0, while a missing position throws from at().
    const float angle = HasIndex(SpawnRotation, index) ? FiniteAngle(SpawnRotation[index]) : 0;
    return {Bounded(SpawnPosition.at(index), -kFarthest, kFarthest), angle};
}

void GloamDelversMap::LoadSpawnPositions() const {
    const int kind = Count(SpawnPosition) > 1 ? MapCatalog::kRandomSpawn : MapCatalog::kSingleSpawn;
    const Ref<SceneObject> source = MapCatalog::Load()->ObjectsSystem[kind];
    // The two lists may differ in length in a file: three positions with two facings give two
    // markers.
    for (int i = 0; i < std::min(Count(SpawnPosition), Count(SpawnRotation)); ++i) {
        const auto [position, angle] = SpawnPoint(i);
        const Ref<SceneObject> marker = Instantiate(source, position, angle, InEditor_Manager::Instance->ObjectsParent);
        if (const Ref<InEditor_Object> editorObject = marker->GetComponent<InEditor_Object>())
            editorObject->EditorEnable();
    }
}

// The border is one cell narrower than the frame, so on a map 63 wide the neighbours in 6 to 57
// count. The check also keeps the lookup inside the grid.
bool GloamDelversMap::FacesOpenSpace(Vec2i cell) const {
    return std::ranges::any_of(Tile::kRing, [&](Vec2i side) {
        const Vec2i beside = cell + side;
        return CheckPoint(beside.x, beside.y, 0, true, -1) && !MapLayers[0].At(beside);
    });
}

// Brings the standing shadows into line with the walls: it adds the absent, removes the outdated
// and leaves the rest. A cell's shadow depends on its neighbours, so after a change the area must
// take in the cells around the changed one.
void GloamDelversMap::GenerateShadows(Ref<SceneObject> parent, Ref<SceneObject> shadow, const CellRange& area) {
    area.Within(Cells()).ForEach([&](Vec2i cell) {
        const auto standing = shadows_.find(cell);
        if (MapLayers[0][cell] && FacesOpenSpace(cell)) {
            if (standing == shadows_.end()) shadows_[cell] = Instantiate(shadow, cell.ToVec2(), 0, parent);
        } else if (standing != shadows_.end()) {
            DestroyNow(standing->second);
            shadows_.erase(standing);
        }
    });
}

void GloamDelversMap::RemoveShadows() {
    // The list is emptied before the objects go, so a later GenerateShadows starts afresh.
    for (const auto& [cell, shadow] : std::exchange(shadows_, {})) DestroyNow(shadow);
}

void GloamDelversMap::GenerateSoftShadows(Ref<TileLayer> wallLayer, Ref<SceneObject> shadowsContainer,
                                          Color lightColor) {
    const Ref<TileCollider> outline = wallLayer->GetComponent<TileCollider>();
    shadowsContainer->SetPosition(wallLayer->Position());
    // Leaves at most one child for each path of the outline, which may have had more paths the
    // last time.
    InEditor_Manager::DestroyChildsAfter(shadowsContainer, outline->PathCount());
    CastOutlineShadows(*outline, shadowsContainer);
    // Without a camera controller in the scene, the ambient light is set on the main camera
    // itself.
    if (CameraController::Instance) {
        CameraController::Instance->UpdateLightingAmbient(lightColor);
    } else {
        Camera::Main()->GetComponent<LightRenderer>()->ambientLight = lightColor;
    }
}

}  // namespace gloam
