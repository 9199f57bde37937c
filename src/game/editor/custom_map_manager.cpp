/*
 * Turns a map's JSON into a playable level. LoadCustomMap parses it, creates the floor layers,
 * draws tiles, shadows and minimap into the scene, and then adds the hero and the objects. What
 * depends on physics is left to BuildLightAndGrid, a routine that goes on over later steps.
 * OnCreate feeds it the text stored under kMapKey, while LoadCustomMapFromFile reads a file.
 */
#include "game/editor/custom_map_manager.h"

#include "game/actors/character.h"
#include "game/ai/ai_controller.h"
#include "game/core/file_based_prefs.h"
#include "game/core/game_manager.h"
#include "game/editor/map_catalog.h"
#include "game/generation/generation.h"
#include "game/generation/world_grid.h"
#include "game/player/camera_controller.h"
#include "game/world_objects/tilemap_trigger_custom_appearance.h"
#include "game/world_objects/tilemap_trigger_custom_move_speed.h"
#include "platform/common/files.h"
#include "platform/tiles/tile_collider.h"
#include "platform/tiles/tile_layer.h"

namespace gloam {
namespace {

constexpr int kAfterTheGenerator = 110;
constexpr float kDepthPerLayer = 0.5f;
constexpr int kWaterOrder = 100;

}  // namespace

REFLECT(CustomMapManager, Component) {
    // InstantiateCharacter uses Generation::Instance without a test, so that has to be set before
    // OnCreate runs here.
    type.Order(kAfterTheGenerator);
    FIELDS(tilemap_FloorPrefab, tilemap_Walls, shadowsColliders, shadowsTiles, shadowTilePrefab, appearance_water);
    FIELDS(tilemap_Minimap, wallsMinimap, floorMinimap);
}

void CustomMapManager::OnCreate() {
    try {
        LoadCustomMap(FileBasedPrefs::GetString(kMapKey));
    } catch (const DataError& failure) {
        Log::Warning("The custom map cannot be played: {0}", failure.what());
    }
}

void CustomMapManager::LoadCustomMapFromFile(const std::string& path) {
    LoadCustomMap(files::ReadText(path));
}

void CustomMapManager::LoadCustomMap(std::string_view mapJSON) {
    const TilePalette allTiles = MapCatalog::Load()->SortedTiles();
    CurrentMap = GloamDelversMap::Parse(mapJSON, allTiles);
    // The order counts: RedrawMap draws into the layers collected here in tilemap_Floor, and
    // PaintMinimap reads the walls that RedrawMap has drawn.
    for (const GloamDelversMap::LayerData& data : CurrentMap.layersData) AddFloorLayer(data);
    CurrentMap.RedrawMap({tilemap_Walls, tilemap_Floor, allTiles.at(0)});
    CurrentMap.GenerateShadows(shadowsTiles, shadowTilePrefab);
    PaintMinimap();
    Log::Info("SpawnPositions count: {0}", Count(CurrentMap.SpawnPosition));
    Log::Info("SpawnRotation count: {0}", Count(CurrentMap.SpawnRotation));
    InstantiateCharacter();
    CurrentMap.LoadObjects(false);
    Start(BuildLightAndGrid());
}

void CustomMapManager::AddFloorLayer(const GloamDelversMap::LayerData& data) {
    const int index = Count(tilemap_Floor);
    const Ref<TileLayer> layer = Instantiate(tilemap_FloorPrefab, tilemap_Walls->Owner()->Parent());
    layer->Owner()->SetName(Format("TileMap_Floor [{0}]: {1}", index, data.layerID));
    // Each layer lies half a unit lower in z than the one before: 1, 0.5, 0, -0.5.
    layer->Owner()->SetLocalPosition({0, 0, 1 - kDepthPerLayer * index});
    layer->sortingOrder = data.layerNumber;
    // A layer of type 0 at normal speed needs no trigger. One difference is enough: type 0 with a
    // speedModifier of 0.5 gets a surface.
    if (data.layerType != 0 || data.speedModifier != 1) AddSurface(*layer, data);
    tilemap_Floor.push_back(layer);
}

void CustomMapManager::AddSurface(TileLayer& layer, const GloamDelversMap::LayerData& data) const {
    SceneObject& object = *layer.Owner();
    // As a trigger, the collider reports who enters the surface without blocking them.
    object.AddComponent<TileCollider>()->SetTrigger(true);
    const Ref<TilemapTrigger_CustomMoveSpeed> surface = object.AddComponent<TilemapTrigger_CustomMoveSpeed>();
    surface->useCustomSpeed = true;
    surface->surfaceType = data.Surface();
    surface->customSpeed = data.speedModifier;
    if (data.Surface() != FloorSurfaceTypes::Water) return;

    // Water alone goes on from here: it copies its wading settings from appearance_water and
    // replaces the sorting order that AddFloorLayer took from the map.
    const Ref<TilemapTrigger_CustomAppearance> wading = object.AddComponent<TilemapTrigger_CustomAppearance>();
    wading->showHeadOnly = appearance_water->showHeadOnly;
    wading->stepsAfterExitTime = appearance_water->stepsAfterExitTime;
    wading->customStepsParticles = appearance_water->customStepsParticles;
    wading->customStepsParticles_AfterExit = appearance_water->customStepsParticles_AfterExit;
    layer.sortingLayer = SortingLayer::Environment;
    layer.sortingOrder = kWaterOrder;
}

void CustomMapManager::PaintMinimap() const {
    CellRange{{1, 1}, CurrentMap.Cells().end}.ForEach([&](Vec2i cell) {
        // Every cell without a wall is shown as floor, even if no floor tile lies there.
        tilemap_Minimap->SetTile(cell, tilemap_Walls->HasTile(cell) ? wallsMinimap : floorMinimap);
    });
}

void CustomMapManager::InstantiateCharacter() const {
    // A map without a spawn point loads all the same, with no hero created and no camera jump.
    if (CurrentMap.SpawnPosition.empty()) return;
    const auto [position, angle] = CurrentMap.SpawnPoint(0);
    Log::Info("SpawnPositions[0]: ({0}, {1})", position.x, position.y);
    Log::Info("SpawnRotation[0]: {0}", angle);
    Generation::Instance->CreateCharacter(position);
    if (const Ref<Character> hero = GameManager::Instance->Player_Mine()) hero->Owner()->SetAngle(angle);
    if (CameraController::Instance) CameraController::Instance->JumpTo(position);
}

Routine CustomMapManager::BuildLightAndGrid() {
    constexpr int kFrame = GloamDelversMap::Borders;
    // Lets a physics step pass over the freshly drawn tiles before shadows and grid are made from
    // the scene.
    co_await PhysicsStep();
    GloamDelversMap::GenerateSoftShadows(tilemap_Walls, shadowsColliders, colors::kGrey);
    // Both corners are shifted by the border: with a border of 2 and a width of 30, x would run
    // from 2 to 32.
    WorldGrid::OfScene()->GenerateCustomGrid(kFrame, kFrame, CurrentMap.SizeX() + kFrame, CurrentMap.SizeY() + kFrame);
    co_await PhysicsStep();
    // Loops over a copy, so a change to mobsAI during the calls can't invalidate the iteration. It
    // comes last because the grid has to exist first.
    for (const Ref<AIController>& brain : std::vector(GameManager::Instance->mobsAI)) {
        if (brain) brain->OverlapTargets(false);
    }
}

}  // namespace gloam
