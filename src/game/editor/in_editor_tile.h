// The tiles of the editor's palette. A map file names them by index, which is also their position in the palette.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class Sprite;
class Tile;

class InEditor_Tile : public Asset {
public:
    int index = 0;  // Negative for the eraser, which is never stored in a cell.
    Shared<Tile> _tile;
    Shared<Sprite> CustomIcon;

    virtual bool IsWall() const { return false; }
    Shared<Sprite> GetTileIcon() const;
};

class InEditor_TileFloor : public InEditor_Tile {
public:
    Shared<Tile> _overrideLayerTile;  // Drawn in place of `_tile` on the floor layers above the first.
};

class InEditor_TileWall : public InEditor_Tile {
public:
    Shared<Tile> _backgroundTile;

    bool IsWall() const override { return true; }
};

using TilePalette = std::vector<Shared<InEditor_Tile>>;

class GloamDelversTileset : public Component {
public:
    TilePalette tiles;
};

}  // namespace gloam
