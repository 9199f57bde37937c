/*
 * Registers the tile types for reflection and chooses the icon that stands for a tile.
 */
#include "game/editor/in_editor_tile.h"

#include "platform/render/sprite.h"
#include "platform/tiles/tile.h"

namespace gloam {

REFLECT(InEditor_Tile, Asset) {
    FIELDS(index, _tile, CustomIcon);
}
REFLECT(InEditor_TileFloor, InEditor_Tile) {
    FIELDS(_overrideLayerTile);
}
REFLECT(InEditor_TileWall, InEditor_Tile) {
    FIELDS(_backgroundTile);
}
REFLECT(GloamDelversTileset, Component) {
    FIELDS(tiles);
}

Shared<Sprite> InEditor_Tile::GetTileIcon() const {
    // A custom icon wins over the tile's own. With neither a custom icon nor a tile the result is
    // null.
    return CustomIcon || !_tile ? CustomIcon : _tile->Icon();
}

}  // namespace gloam
