/*
 * Describes the tile records for loading, and finds a tile by its place in the one shared table.
 */
#include "game/generation/tiles_database.h"

namespace gloam {

REFLECT_ENUM(DV_TileType, floorLayer, topFloor, speedModifier, movementObstacle, water, wall);
REFLECT_ENUM(DV_Tile::TileEffect, _none, Poison);
REFLECT(DV_Tile) {
    FIELDS(tile, type, effect, minimapTile, index);
}
REFLECT(DV_Tile_Asset, Asset) {
    FIELDS(tile, type, effect, minimapTile, index);
}
REFLECT(TilesDatabase, Asset) {
    FIELDS(tilesDatabase);
}

void DV_Tile_Asset::Validate() const {
    const auto& table = TilesDatabase::Instance()->tilesDatabase;
    // Compares the asset itself, not just the number: a second asset that claims index 7 fails,
    // because place 7 holds another one. The range is tested first, so that the lookup stays
    // inside the table.
    if (!HasIndex(table, index) || table[index] != this)
        throw DataError("its index is not its place in the TilesDatabase");
}

Shared<TilesDatabase> TilesDatabase::Instance() {
    return Content::Load<TilesDatabase>("TilesDatabase");
}

DV_Tile TilesDatabase::GetTile(int index) {
    const auto& table = Instance()->tilesDatabase;
    return HasIndex(table, index) ? table[index]->GetData() : DV_Tile();
}

}  // namespace gloam
