// The authored tiles that are painted over a floor, and the table by whose indexes snapshots and peers name them.
#pragma once

#include "platform/tiles/tile.h"

namespace gloam {

// Decides the layer.
enum class DV_TileType { floorLayer, topFloor, speedModifier, movementObstacle, water, wall = 100 };

struct DV_Tile {
    enum class TileEffect { _none, Poison };

    Shared<Tile> tile;
    DV_TileType type = DV_TileType::topFloor;
    TileEffect effect = TileEffect::_none;
    Shared<Tile> minimapTile;
    std::uint8_t index = 0;

    void SetIndex(int value) { index = static_cast<std::uint8_t>(value); }
};

class DV_Tile_Asset : public Asset, public DV_Tile {
public:
    void SetData(const DV_Tile& data) { static_cast<DV_Tile&>(*this) = data; }
    DV_Tile GetData() const { return *this; }

    void Validate() const override;
};

class TilesDatabase : public Asset {
public:
    std::vector<Shared<DV_Tile_Asset>> tilesDatabase;

    static Shared<TilesDatabase> Instance();
    // An index that the table lacks, as from a damaged snapshot or a peer, gives a record without a tile.
    static DV_Tile GetTile(int index);
    // Whether a snapshot's or a peer's index names a tile. Those that do not are skipped, not painted.
    static bool Has(int index) { return HasIndex(Instance()->tilesDatabase, index); }
};

}  // namespace gloam
