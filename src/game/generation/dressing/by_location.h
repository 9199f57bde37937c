// Components by which a hand-built scene takes on the look of the dungeon that it was entered from.
#pragma once

#include "game/core/c.h"
#include "platform/tiles/tile.h"

namespace gloam {

class TileLayer;

// Finds the location from the stored scene names, and takes the crypt when they name none.
class LocationAware : public Component {
public:
    std::string next;  // The scene's name; the stored one when empty.
    c::MapTypes location = c::MapTypes::CRYPT;
    int fails = 0;

protected:
    void FillSceneName();
    void ResolveLocation();
};

// Repaints its layer with the location's tile, shades its edges, and may take in a second layer's cells.
class AutoLocationTilemap : public LocationAware {
public:
    Shared<Tile> tile_catacombs, tile_crypt, tile_prison, tile_tomb, tile_waterDung, tile_borderlands, tile_grotto;
    Ref<TileLayer> addFromTilemap;
    bool collapseWallsAndBG = true;
    bool createShadows = true;
    Ref<SceneObject> shadowsPrefab;
    Vec2 shadowsPosOffset;

    void OnFirstFrame() override { Init(); }
    void Init();
    void Replace();
    void GenerateShadowsLayer();
};

// Only repaints its layer, and knows no grotto.
class GenerateContextTilemap : public LocationAware {
public:
    Shared<Tile> tile_Catacombs, tile_Crypt, tile_Prison, tile_Garden, tile_Hill, tile_Borderlands;

    void OnFirstFrame() override;
    void Replace(c::MapTypes place);
};

// Gives way to the location's template for a piece of background, wall or floor.
class RandomTile : public LocationAware {
public:
    enum class TileTypes { bg, wall, floor };

    TileTypes tileType = TileTypes::bg;
    Ref<SceneObject> catacombsBg, catacombsWall, catacombsFloor, cryptBg, cryptWall, cryptFloor;
    Ref<SceneObject> prisonBg, prisonWall, prisonFloor, tombBg, tombWall, tombFloor;
    Ref<SceneObject> waterDungBg, waterDungWall, waterDungFloor, ruinsBg, ruinsWall, ruinsFloor;
    Ref<SceneObject> grottoWall, grottoFloor;

    void Init();
    void Replace();
};

class SpriteForLocation : public LocationAware {
public:
    std::vector<Shared<Sprite>> sprites_Catacombs, sprites_Crypt, sprites_Prison, sprites_Garden, sprites_Hill,
        sprites_Borderlands, sprites_Grotto;

    void OnFirstFrame() override { Init(); }
    void Init();
};

}  // namespace gloam
