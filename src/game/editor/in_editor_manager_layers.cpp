/*
 * Keeps the floor layers of the open map in step with their tilemaps and buttons, and stores the
 * two draw-over toggles in the preferences. UpdateTileLayerButtons is the centre: it tops up
 * tilemap_Floor, rebuilds the row of buttons and ends in ChangeTileFloorLayer, which stores the
 * choice in floorLayer_ and starts a flash. AddTileFloorLayer goes through it before the map is
 * redrawn, so the new layer has its tilemap by then.
 */
#include "game/core/file_based_prefs.h"
#include "game/editor/dv_editor.h"
#include "game/editor/editor_windows.h"
#include "game/editor/in_editor_manager.h"
#include "platform/common/scope_exit.h"
#include "platform/tiles/tile_layer.h"
#include "platform/widgets/widgets.h"

namespace gloam {
namespace {

constexpr std::string_view kOverLayersKey = "editor_drawOverOtherLayers";
constexpr std::string_view kOverWallsKey = "editor_drawOverWalls";
constexpr float kFlashRise = 12;
constexpr float kFlashFall = 15;
constexpr float kFlashHoldSeconds = 0.1f;

}  // namespace

bool InEditor_Manager::isDrawOverOtherLayers() const {
    return tgl_drawOverOtherLayers->IsOn();
}

bool InEditor_Manager::isDrawOverWalls() const {
    return tgl_drawOverWalls->IsOn();
}

void InEditor_Manager::LoadDrawOverOptions() {
    // Both options count as on until a value has been stored; a stored value other than 1 reads as
    // off.
    tgl_drawOverOtherLayers->isOn = FileBasedPrefs::GetInt(kOverLayersKey, 1) == 1;
    tgl_drawOverWalls->isOn = FileBasedPrefs::GetInt(kOverWallsKey, 1) == 1;
}

void InEditor_Manager::Toggle_DrawOverOtherLayers() const {
    // Stores the state the toggle already shows and does not flip it, so the widget must have
    // changed before this runs.
    FileBasedPrefs::SetInt(kOverLayersKey, isDrawOverOtherLayers());
}

void InEditor_Manager::Toggle_DrawOverWalls() const {
    FileBasedPrefs::SetInt(kOverWallsKey, isDrawOverWalls());
}

void InEditor_Manager::UpdateTileLayerButtons() {
    if (!CurrentMap) return DV_Editor::LogWarning("UpdateTileLayerButtons ERROR! Current Map is EMPTY!");
    // Tilemaps are only added here. A map with fewer layers leaves the surplus ones in
    // tilemap_Floor.
    const int layers = CurrentMap->LayersCountCurrent();
    while (Count(tilemap_Floor) < layers) CreateTilemapFloor();

    DestroyChildsAfter(tileLayerBtnRoot, 0);
    layerButtons_.clear();
    for (int i = 0; i < layers; ++i) {
        layerButtons_.push_back(Instantiate(tileLayerBtnPrefab, tileLayerBtnRoot));
        layerButtons_.back()->SetAsLayerButton([this, i] { ChangeTileFloorLayer(i); }, i);
    }
    // The plus button stays out of layerButtons_, whose positions must equal the layer indexes.
    if (layers < GloamDelversMap::kMostLayers) {
        Instantiate(tileLayerBtnPrefab, tileLayerBtnRoot)->SetAsPlusButton([this] { AddTileFloorLayer(); });
    }
    // The map may lack the layer chosen before: index 3 on a map of two layers becomes 1.
    ChangeTileFloorLayer(std::min(floorLayer_, layers - 1));
}

void InEditor_Manager::CreateTilemapFloor() {
    const int index = Count(tilemap_Floor);
    const Ref<TileLayer> layer = Instantiate(tilemap_FloorPrefab, shadowsParent->Parent());
    layer->Owner()->SetName(Format("TileMap_Floor [{0}]", index));
    // Later layers get a lower z and a higher order: index 0 has z 1 and order 0, index 2 has z -1
    // and order 2.
    layer->Owner()->SetLocalPosition({0, 0, 1.f - index});
    layer->sortingOrder = index;
    tilemap_Floor.push_back(layer);
}

void InEditor_Manager::ChangeTileFloorLayer(int layerIndex) {
    floorLayer_ = layerIndex;
    for (int i = 0; i < Count(layerButtons_); ++i) layerButtons_[i]->SetSelectedState(i == layerIndex);
    Flash(layerIndex);
}

void InEditor_Manager::ShowTileFloorLayer(int index, bool show) {
    tilemap_Floor.at(index)->Owner()->SetActive(show);
    if (show) Flash(index);
}

void InEditor_Manager::AddTileFloorLayer() {
    if (!CurrentMap) return DV_Editor::LogWarning("AddTileFloorLayer ERROR! Current Map is EMPTY!");
    CurrentMap->AddLayer();
    UpdateTileLayerButtons();
    RedrawMap();
}

// One at a time: a second flash would take the first one's tint for the layer's own colour.
void InEditor_Manager::Flash(int layerIndex) {
    // Comes before the range check, so an index without a tilemap still ends the running flash.
    flash_.Stop();
    if (!HasIndex(tilemap_Floor, layerIndex)) return;
    flash_ = Start(TileLayerFlashLight(wallsMode_ ? tilemap_Walls : tilemap_Floor[layerIndex]));
}

Routine InEditor_Manager::TileLayerFlashLight(Ref<TileLayer> layer) {
    const Color own = layer->color;
    const auto tint = [&](float amount) {
        if (layer) layer->color = Lerp(own, tileLayerFlashColor, amount);
    };
    // Gives the layer its own colour back when the routine ends, early or not. The test inside
    // tint covers a layer destroyed during the flash.
    const ScopeExit restore([&] { tint(0); });
    float amount = 0;
    for (; amount < 1; amount += kFlashRise * Time::kStep) {
        tint(amount);
        co_await PhysicsStep();
    }
    co_await RealSeconds(kFlashHoldSeconds);
    for (; amount > 0; amount -= kFlashFall * Time::kStep) {
        tint(amount);
        co_await PhysicsStep();
    }
}

}  // namespace gloam
