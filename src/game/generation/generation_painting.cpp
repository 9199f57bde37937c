/*
 * Paints a generated floor onto the tile layers and the minimap, sets up its wall objects, and
 * casts its shadows. BuildFloor hands each cell to CreateTile, which calls PlaceWallObject where a
 * wall faces open floor, and the object is recorded in `facedWalls_`. DrawTile and ClearTile work
 * on single cells. UpdateSoftShadows rebuilds what depends on the finished layout, and
 * StartDelayUpdateSoftShadows runs it after a short wait.
 */
#include "game/generation/generation.h"

#include "game/core/game_manager.h"
#include "game/generation/grid_controller.h"
#include "game/generation/outline_shadows.h"
#include "game/generation/placement.h"
#include "game/generation/tiles_database.h"
#include "game/generation/world_grid.h"
#include "game/world/minimap_fow_controller.h"
#include "platform/tiles/tile_collider.h"
#include "platform/tiles/tile_layer.h"

namespace gloam {
namespace {

constexpr int kBackgroundRim = 10;
constexpr int kPlainWallMargin = 5;
constexpr float kTutorialShadowDelay = 0.1f;

}  // namespace

void Generation::BuildFloor(const Floor& cells, bool destroyOld) {
    if (destroyOld) Owner()->DestroyChildren();
    availableTiles.clear();
    nonWallTiles.clear();
    // What stood on the walls of a floor painted before is gone, and a cell left listed would get no new wall.
    facedWalls_.clear();
    destroyableWallsCache_.clear();
    // Cells outside the grid are painted too, ten deep, with whatever type GetTile reports there.
    cells.Cells().Grown(kBackgroundRim).ForEach([&](Vec2i cell) {
        if (cells.IsFloorOrHidden(cell)) {
            availableTiles.push_back(cell);
            // One solid cell in the surrounding block is enough to keep a cell out of
            // `nonWallTiles`.
            if (!AnyCell(BlockAround(cell), [&](Vec2i near) { return !cells.IsFloorOrHidden(near); }))
                nonWallTiles.push_back(cell);
        }
        CreateTile(cell.x, cell.y, cells.GetTile(cell));
    });
}

void Generation::CreateTile(int x, int y, CellType type) {
    const Vec2i cell{x, y};
    if (type == CellType::floor) {
        tilemap_Floor->SetTile(cell, floorTile);
        tilemap_Minimap->SetTile(cell, floorMinimap);
        WorldGrid::OfScene()->MarkWalkable(cell);
        return;
    }
    // A hidden cell takes the background on the minimap and, below, a wall tile on the walls
    // layer, so a secret room does not show.
    tilemap_Minimap->SetTile(cell, type == CellType::wall || type == CellType::destr ? wallsMinimap : bgMinimap);
    if (type != CellType::empty || generateBackground) tilemap_Walls->SetTile(cell, wallsTile);
    if (type == CellType::empty) return;
    if (generateFloorUnderWalls) tilemap_Floor->SetTile(cell, floorTile);
    // An object stands only where a side neighbour is open floor, or where a destructible wall
    // borders a hidden cell; other walls are just tiles. The neighbours are read from Map(), so it
    // has to hold the same cells that BuildFloor is painting.
    const bool leadsToSecret = type == CellType::destr && Map().HasLineNeighbour(x, y, CellType::hidden);
    if (leadsToSecret || Map().HasLineNeighbour(x, y, CellType::floor)) PlaceWallObject(cell, type);
}

// Every peer paints the floor for itself, so these are never sent.
void Generation::PlaceWallObject(Vec2i cell, CellType type) {
    float rotation = 0;
    const Ref<SceneObject> source = GetShadowPrefab(cell.x, cell.y, true, rotation);
    // Without a prefab the cell gets no object and no entry in `facedWalls_`, though its tiles are
    // already painted.
    if (!source) return;
    const Ref<SceneObject> wall = Instantiate(source, cell.ToVec2(), rotation, Owner());
    wall->SetName(Format("{0} ({1},{2})", EnumName(type), cell.x, cell.y));
    AddShadowsData(cell.x, cell.y, wall);
}

Ref<SceneObject> Generation::GetShadowPrefab(int x, int y, bool useRandomShadow, float& rotation) const {
    rotation = 0;
    if (!useRandomShadow) return shadowPrefab;
    if (shadowPrefabVariations.empty()) return Map().TileEquals(x, y, CellType::destr) ? destrWallPrefab : shadowPrefab;
    // With sizeX = 60, columns 6 to 54 are far enough from the sides: 60 - 54 = 6, while 60 - 55 =
    // 5 counts as near. Cells beyond the grid give zero or less and so keep the plain wall too.
    const bool nearEdge = std::min({x, y, sizeX - x, sizeY - y}) <= kPlainWallMargin;
    if (!allWallsDestroyable || nearEdge) return shadowPrefab;

    const std::vector<direction> open = GetNeighbourFloor(x, y);
    // The variation is turned towards one of its open sides, picked at random if there are
    // several. A wall with none, such as one that borders only a hidden cell, takes any side.
    rotation = Round(Outward(open.empty() ? kRoomSides[Random::Index(kRoomSides)] : PickOne(open)).ToVec2().Angle());
    const auto variation = WeightedRandom_Template::GetRandomItem(shadowPrefabVariations);
    return variation ? variation->item : shadowPrefab;
}

std::vector<RoomSide> Generation::GetNeighbourFloor(int x, int y) const {
    std::vector<direction> sides{direction::e, direction::s, direction::w, direction::n};
    std::erase_if(sides, [&](direction side) { return !Map().IsFloor(Vec2i{x, y} + Outward(side)); });
    return sides;
}

void Generation::AddShadowsData(int x, int y, Ref<SceneObject> object) {
    facedWalls_[{x, y}] = object;
    if (storeDestrData) destroyableWallsCache_.emplace(Vec2i{x, y}, object);
}

void Generation::ClearTile(int x, int y) {
    // Only these three layers are emptied. The cell's wall object and its entries in the lists
    // stay.
    for (const Ref<TileLayer>& layer : {tilemap_Floor, tilemap_Minimap, tilemap_Walls}) layer->SetTile({x, y}, {});
}

// A tile without a picture still leaves its layer's cell bare, and still has its effects and its place in the list.
void Generation::DrawTile(int x, int y, const DV_Tile& tile, bool useEffect, bool addToCustomTilesList) {
    const Vec2i cell{x, y};
    switch (tile.type) {
        case DV_TileType::floorLayer: tilemap_Floor->SetTile(cell, tile.tile); break;
        case DV_TileType::topFloor: gridController->tilemap_floorOverlay()->SetTile(cell, tile.tile); break;
        case DV_TileType::speedModifier: gridController->tilemap_speedModifier()->SetTile(cell, tile.tile); break;
        case DV_TileType::movementObstacle:
            gridController->tilemap_movementObstacles()->SetTile(cell, tile.tile);
            break;
        case DV_TileType::water: gridController->tilemap_waterLayer()->SetTile(cell, tile.tile); break;
        case DV_TileType::wall: tilemap_Walls->SetTile(cell, tile.tile); break;
    }
    const CustomTile entry{x, y, tile.index};
    // The `floor` test lets a tile be drawn before there is a map to note it in, and the search
    // keeps an equal entry from being listed twice.
    if (addToCustomTilesList && floor && !Contains(Map().customTilesList, entry))
        Map().customTilesList.push_back(entry);
    if (!useEffect) return;
    if (tile.effect == DV_Tile::TileEffect::Poison) gridController->tilemap_poisonZone()->SetTile(cell, floorTile);
    // The minimap picture of a hidden cell is held back, since it would give the secret room away.
    const bool hidden = floor && Map().GetTile(cell) == CellType::hidden;
    if (tile.minimapTile && !hidden) gridController->tilemap_minimapOverlay()->SetTile(cell, tile.minimapTile);
}

void Generation::UpdateSoftShadows() {
    if (ResacnPathOnStart) WorldGrid::OfScene()->GenerateGrid(0, 0, sizeX, sizeY);
    if (compositeCollider && shadowsContainer) CastOutlineShadows(*compositeCollider, shadowsContainer);
    // The first call sets the flag even if the minimap cannot be loaded at that moment, so later
    // calls do not try again.
    const bool firstTime = !std::exchange(wasUpdateSoftShadows, true);
    if (firstTime && MinimapFowController::Instance &&
        GameManager::Instance->locationType == LocationTypes::generatedDungeon) {
        MinimapFowController::Instance->LoadMinimap();
    }
}

void Generation::StartDelayUpdateSoftShadows() {
    // Calls in quick succession end in one update, as each stops the routine still waiting.
    // Casters which that one had moved stay in `shadowsContainer2` until a later run finishes and
    // destroys them.
    shadowUpdate_.Stop();
    shadowUpdate_ = Start(DelayUpdateSoftShadows());
}

// The old casters stand aside, and go on casting, until the new ones exist.
Routine Generation::DelayUpdateSoftShadows() {
    if (shadowsContainer) {
        if (!shadowsContainer2)
            shadowsContainer2 = SceneObject::Create("shadowsContainer2", shadowsContainer->Parent());
        for (const Ref<SceneObject>& caster : shadowsContainer->Children()) caster->SetParent(shadowsContainer2);
    }
    if (GameManager::Instance->location == Locations::tutorial) {
        co_await RealSeconds(kTutorialShadowDelay);
    } else {
        // At least one frame end is awaited, then more until both sizes are set, because the path
        // grid is built from them. A boss arena waits for one frame end whatever its sizes are.
        do co_await EndOfFrame();
        while (!GameManager::Instance->BossArena && (sizeX == 0 || sizeY == 0));
    }
    UpdateSoftShadows();
    if (shadowsContainer2) shadowsContainer2->DestroyChildren();
}

}  // namespace gloam
