/*
 * Builds the grids of a map and paints single cells in them. MapLayers holds one grid more than
 * layersData has entries, because the walls come first, and AddLayer extends both lists together
 * to keep it so. Changes pass through CheckPoint, which decides what lies within the map or within
 * its frame.
 */
#include "game/editor/gloam_delvers_map.h"

#include "game/editor/dv_editor.h"
#include "game/editor/in_editor_manager.h"

namespace gloam {
namespace {

constexpr int kLayersOfNewMap = 3;

}  // namespace

FloorSurfaceTypes GloamDelversMap::LayerData::Surface() const {
    const std::vector<FloorSurfaceTypes> surfaces = EnumValues<FloorSurfaceTypes>();
    return HasIndex(surfaces, layerType) ? surfaces[layerType] : FloorSurfaceTypes::Ground;
}

GloamDelversMap::GloamDelversMap(int sizeX, int sizeY, Shared<InEditor_Tile> fillTile, Shared<InEditor_Tile> wallTile)
    : MapTitle("New Gloam Delvers Map") {
    MapLayers.emplace_back(CellRange{{0, 0}, {sizeX + kMargin, sizeY + kMargin}});
    for (int i = 0; i < kLayersOfNewMap; ++i) AddLayer(sizeX, sizeY);
    FillBaseFloor(0, 0, SizeX(), SizeY(), fillTile->IsWall() ? 0 : 1, fillTile);
    // A map filled with wall stays solid. Otherwise the walls are laid everywhere and then cleared
    // inside the frame, which for a width of 50 means columns 7 to 56.
    if (fillTile->IsWall() || !wallTile) return;
    FillBaseFloor(0, 0, SizeX(), SizeY(), 0, wallTile);
    FillBaseFloor(Borders + 1, Borders + 1, sizeX, sizeY, 0, nullptr);
}

void GloamDelversMap::AddLayer(int sizeX, int sizeY) {
    AddLayerData();
    MapLayers.emplace_back(CellRange{{0, 0}, {sizeX + kMargin, sizeY + kMargin}});
}

void GloamDelversMap::AddLayer() {
    if (SizeX() == 0) return DV_Editor::LogWarning("ERROR adding layer for current map!");
    // The other overload adds the margin again: 63 becomes 50 here and 63 there.
    AddLayer(SizeX() - kMargin, SizeY() - kMargin);
}

void GloamDelversMap::AddLayerData() {
    const int number = LayersCountCurrent();
    layersData.push_back(
        {.layerID = Format("Layer [{0}]{1}", number, number == 0 ? " - Base" : ""), .layerNumber = number});
}

void GloamDelversMap::FillBaseFloor(int x, int y, int width, int height, int gridIndex, Shared<InEditor_Tile> tile) {
    CellRange{{x, y}, {x + width, y + height}}.ForEach([&](Vec2i cell) {
        if (CheckPoint(cell.x, cell.y, 0, false, 0)) MapLayers.at(gridIndex)[cell] = tile;
    });
}

// The layer is a grid number, hence the <= for the wall grid. Column and row 0 fail even without a
// border. On a map 63 wide, 1 to 62 pass without the border and 7 to 56 with it; a borderMod of -1
// widens the latter to 6 to 57.
bool GloamDelversMap::CheckPoint(int x, int y, int layer, bool useBorder, int borderMod) const {
    const int border = std::max((useBorder ? Borders : 0) + borderMod, 0);
    return layer >= 0 && layer <= LayersCountCurrent() && x > border && x < SizeX() - border && y > border &&
           y < SizeY() - border;
}

void GloamDelversMap::DrawOnMap(Shared<InEditor_Tile> tile, int x, int y, int layerIndex) {
    const bool wall = tile && tile->IsWall();
    const int grid = wall ? 0 : layerIndex + 1;
    if (!CheckPoint(x, y, grid, !wall, 0)) return;
    const Vec2i cell{x, y};
    // No tile, or one with a negative index, erases the cell.
    MapLayers[grid][cell] = tile && tile->index >= 0 ? tile : nullptr;

    const Ref<InEditor_Manager> editor = InEditor_Manager::Instance;
    if (editor && editor->isDrawOverOtherLayers()) {
        // For a wall, grid is 0, so this empties the cell in all the floor layers.
        for (int above = grid + 1; above < Count(MapLayers); ++above) MapLayers[above][cell] = nullptr;
    }
    if (editor && editor->isDrawOverWalls() && grid > 0) MapLayers[0][cell] = nullptr;
}

}  // namespace gloam
