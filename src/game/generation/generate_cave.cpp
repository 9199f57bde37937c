/*
 * Builds a floor either as one open cave or as rooms and corridors with roughened walls. Generate
 * does its work in one go: it sizes the grid, draws the cave, paints it and fills it. GenerateCats
 * hands over to a routine, which in a connected game gathers the party between laying out the
 * floor and filling it. Both set WasGenerated only once the content has been built.
 */
#include "game/generation/generate_cave.h"

#include "game/core/game_manager.h"
#include "game/generation/cave_map.h"
#include "game/generation/generation_manager.h"
#include "game/generation/placement.h"
#include "game/world/tower_mod.h"

namespace gloam {
namespace {

using Mod = TowerMod::ModTypes;

constexpr float kCornerPieceChance = 0.65f;

}  // namespace

REFLECT(GenerateCave, Generation) {
    FIELDS(randomFillPercent, wallNoiseSteps, wallNoiseChance);
}

void GenerateCave::Generate() {
    if (AwaitHostIfClient(true)) return;
    const Vec2i size = GrowWithDepthAndTower();
    Resize(size + Vec2i{2, 2} * (GenerManager->offset + CaveMap::kBorder));
    // A cave with no hollow at all is not built again in this scene: the scene starts anew.
    const CaveMap cave(size, randomFillPercent);
    if (cave.IsSolid()) return Scene::Load(Scene::Name());

    floor = cave.ReturnFloor();
    Map().NormalizeMap(allWallsDestroyable);
    BuildFloor(Map(), true);
    if (!RandomGen()) return;
    RebuildCaves();
    GenerManager->WasGenerated = true;
    StartDelayUpdateSoftShadows();
}

// Raises the monster budget, and returns the size of the cave.
Vec2i GenerateCave::GrowWithDepthAndTower() {
    const int depth = CurrentDeep();
    // The steps do not add up: depth 10 gives nothing, 11 gives 4 cells on each axis, 21 gives 8
    // and 41 gives 12.
    Vec2i size = GenerManager->Size() + Vec2i{1, 1} * (depth > 40 ? 12 : depth > 20 ? 8 : depth > 10 ? 4 : 0);
    int& budget = GenerManager->maxMobsDefault;
    const bool big = TowerMod::isActive(Mod::LocationsBig);
    if (big || TowerMod::isActive(Mod::LocationsGiant)) {
        size = TruncateToCell(size.ToVec2() * (big ? 1.3f : 1.6f));
        budget = TruncateToInt(budget * (big ? 1.25f : 1.5f));
    }
    // This comes on top of the raise for size: a budget of 20 is 25 on a big floor, and then 32 +
    // 10 = 42.
    if (TowerMod::isActive(Mod::MobsMany)) budget = TruncateToInt(budget * 1.3f) + 10;
    return size;
}

void GenerateCave::RebuildCaves() {
    if (destrCorners.empty()) return;
    Map().Cells().ForEach([&](Vec2i cell) {
        // The draw comes before the search, so a floor cell that wins it still gets no piece when
        // none of its corners fits.
        if (!Map().IsFloor(cell) || !Chance(kCornerPieceChance)) return;
        const auto corner = std::ranges::find_if(kCorners, [&](Corner c) { return CheckCorner(cell, c.inward, true); });
        if (corner != std::end(kCorners)) PlaceLocal(PickOne(destrCorners), cell.ToVec2(), corner->angle);
    });
}

void GenerateCave::GenerateCats() {
    building_.Stop();
    if (!AwaitHostIfClient(true)) building_ = Start(BuildRoughRooms());
}

Routine GenerateCave::BuildRoughRooms() {
    GenerateWalls();
    for (int step = 0; step < wallNoiseSteps; ++step) WallNoiseProcess();
    KeepWallData();
    FinilizeFloor();
    BuildCreatures(rooms.at(0), true, false);
    if (GameManager::isConnected()) {
        // As on a floor of rooms: the layout is given up before the party is sent it.
        if (!ChooseStairsRoom()) co_return;
        co_await GatherParty(false);
    }
    if (!BuildOtherForRoomsBase()) co_return;
    RandomTraps();
    RandomEnvironment();
    BuildDecorations(false);
    ReBuildRoomsContent();
    GameManager::Instance->Recalculate_AI_Range();
    GenerManager->WasGenerated = true;
    StartDelayUpdateSoftShadows();
}

void GenerateCave::WallNoiseProcess() {
    const float chance = wallNoiseChance / 100.f;
    std::vector<Vec2i> flatWalls;
    // Cells are gathered first and opened afterwards, so the tests of one pass see the same walls
    // whatever the scan order. Leaving out the outermost ring keeps the 3 by 3 block of IsFlatWall
    // on the grid.
    Map().Cells().Grown(-1).ForEach([&](Vec2i cell) {
        const bool crumbles = !Map().IsFloor(cell) && Chance(chance) && IsFlatWall(cell.x, cell.y, 3);
        if (crumbles || (Chance(chance / 2) && IsFlatWall(cell.x, cell.y, 2))) flatWalls.push_back(cell);
    });
    for (const Vec2i cell : flatWalls) Map().SetTile(cell, c::TileTypes::floor);
}

// Counts the rows and columns of the 3 by 3 block that hold at least minWalls walls. With minWalls
// 3, two full rows beside a row of floor give rows 2 and columns 0, which is a flat face; solid
// rock gives 3 and 3 and is refused.
bool GenerateCave::IsFlatWall(int x, int y, int minWalls) const {
    int rows = 0;
    int columns = 0;
    for (int line = -1; line <= 1; ++line) {
        int inRow = 0;
        int inColumn = 0;
        for (int along = -1; along <= 1; ++along) {
            inRow += !Map().IsFloor({x + along, y + line});
            inColumn += !Map().IsFloor({x + line, y + along});
        }
        rows += inRow >= minWalls;
        columns += inColumn >= minWalls;
    }
    return (rows == 2 && columns == 0) || (columns == 2 && rows == 0);
}

}  // namespace gloam
