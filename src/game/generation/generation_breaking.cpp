/*
 * Opens wall cells and keeps tiles, cell types and wall objects in step with the new shape.
 * DestroyTile opens the cell, removes what hangs on it, reveals a secret that was broken into, and
 * last asks for new shadows and paths. Opening spreads through adjoining hidden cells, and the
 * surroundings of the opened cells are then given walls. The record of hung objects works only
 * once KeepWallData has created it.
 */
#include "game/generation/generation.h"

#include "platform/replication/network.h"
#include "platform/tiles/tile_layer.h"

namespace gloam {

void Generation::DestroyTile(int x, int y) {
    bool openedSecret = false;
    DestroyTileFunction(x, y, openedSecret);
    DestroyTile_Shadow(x, y);
    for (int i = 0; openedSecret && i < Count(secretRoomsArray); ++i) {
        // Its first cell lies in the room itself, which opens as a whole.
        const RoomSecret& secret = secretRoomsArray[i];
        if (secret.isSecret && !secret.secretTiles.empty() && Map().IsFloor(secret.secretTiles.front()))
            RevealBrokenInto(i);
    }
    StartDelayUpdateSoftShadows();
}

// The reveal turns the secret's other breakable cells into floor, so their walls must fall too.
void Generation::RevealBrokenInto(int index) {
    for (const Vec2i cell : secretRoomsArray[index].secretTilesCorridor) {
        // A corridor's path can list the cell before the mouth twice. By the second visit it is
        // floor, so this test also keeps it from being opened again.
        if (Map().GetTile(cell) != CellType::destr) continue;
        Destroy(facedWalls_[cell]);
        bool ignored = false;
        DestroyTileFunction(cell.x, cell.y, ignored);
        DestroyTile_Shadow(cell.x, cell.y);
    }
    ShowSecretRoom(index, true);
}

void Generation::DestroyTileFunction(int x, int y, bool& secretRoom) {
    std::vector<Vec2i> opened;
    OpenCell({x, y}, opened);
    // The broken wall itself counts as one cell, so a second one means that hidden cells were
    // reached. Without a floor the list stays empty and the answer is false.
    secretRoom = opened.size() > 1;
    for (const Vec2i cell : opened) BlockAround(cell).ForEach([&](Vec2i near) { FaceWithWall(near); });
}

void Generation::OpenCell(Vec2i cell, std::vector<Vec2i>& opened) {
    if (tilemap_Walls) tilemap_Walls->SetTile(cell, {});
    if (tilemap_Minimap) tilemap_Minimap->SetTile(cell, floorMinimap);
    if (!floor || Map().GetWidth() == 0) return;
    // The cell becomes floor before its surroundings are searched. It is then no longer hidden,
    // which ends the recursion between two hidden neighbours.
    Map().SetTile(cell, CellType::floor);
    opened.push_back(cell);
    BlockAround(cell).ForEach([&](Vec2i near) {
        if (!tilemap_Floor->HasTile(near)) tilemap_Floor->SetTile(near, floorTile);
        if (Map().GetTile(near) == CellType::hidden) OpenCell(near, opened);
    });
}

void Generation::FaceWithWall(Vec2i cell) {
    if (Map().IsFloorOrHidden(cell) || !Map().HasLineNeighbour(cell.x, cell.y, CellType::floor) ||
        facedWalls_.contains(cell))
        return;
    // Only an empty cell changes its type here; a breakable one stays breakable.
    if (Map().GetTile(cell) == CellType::empty) Map().SetTile(cell, CellType::wall);
    tilemap_Walls->SetTile(cell, wallsTile);
    tilemap_Minimap->SetTile(cell, wallsMinimap);
    AddShadowsData(cell.x, cell.y, Instantiate(shadowPrefab, cell.ToVec2(), 0, Owner()));
}

void Generation::DestroyTile_Shadow(int x, int y) {
    const Objects* hung = GetObjectsOnWallCache({x, y});
    if (!hung || !objectsOnWallCache_) return;
    for (auto object = hung->rbegin(); object != hung->rend(); ++object) Network::Destroy(*object);
    // The pointer leads into this map, so the entry may go only after the loop.
    objectsOnWallCache_->erase({x, y});
}

void Generation::KeepWallData() {
    storeDestrData = true;
    objectsOnWallCache_.emplace();
    destroyableWallsCache_.clear();
}

const Generation::Objects* Generation::GetObjectsOnWallCache(Vec2i cell) const {
    return objectsOnWallCache_ && objectsOnWallCache_->contains(cell) ? &objectsOnWallCache_->at(cell) : nullptr;
}

void Generation::TryAddObjectToPosCache(Vec2 pos, Ref<SceneObject> go) {
    // Rounding down keeps negative positions in their own cell: -0.5 belongs to cell -1, where
    // truncation would give 0.
    if (objectsOnWallCache_) (*objectsOnWallCache_)[{FloorToInt(pos.x), FloorToInt(pos.y)}].push_back(go);
}

Ref<SceneObject> Generation::GetDestroyableWallsCache(Vec2i cell) const {
    const auto found = destroyableWallsCache_.find(cell);
    return found == destroyableWallsCache_.end() ? nullptr : found->second;
}

}  // namespace gloam
