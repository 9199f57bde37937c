/*
 * Checks floors, caves, room plans and short paths as plain data, without loading a scene. Most
 * tests build a small grid by hand and count its cells or compare exact positions. CountOf goes
 * through GetTile, so at the border it sees what callers see and not what is stored.
 */
#include "game/generation/floor.h"

#include <gtest/gtest.h>

#include "game/generation/cave_map.h"
#include "game/generation/path_finding.h"
#include "game/generation/room_plan.h"

namespace gloam {
namespace {

int CountOf(const Floor& floor, CellType type) {
    int count = 0;
    floor.Cells().ForEach([&](Vec2i cell) { count += floor.GetTile(cell) == type; });
    return count;
}

TEST(FloorCells, TheRingReadsEmptyButIsStored) {
    Floor floor(30, 30);
    // Both cells lie on the outer ring: GetTile calls them empty, so the count is 0, yet
    // GetBoolMap still shows the first.
    floor.SetTile(0, 5, CellType::floor);
    floor.SetTile(30, 30, CellType::floor);
    EXPECT_EQ(CountOf(floor, CellType::floor), 0);
    EXPECT_FALSE(floor.TileEquals(0, 6, CellType::empty));
    EXPECT_TRUE(floor.GetBoolMap().At(0, 5));
    EXPECT_TRUE(floor.CheckFieldFloor(9, 10, 3, 3, 1));
    EXPECT_FALSE(floor.CheckFieldFloor(10, 10, 10, 10, 1));
}

TEST(FloorCells, OnlyWallsThatTouchNoEmptinessCanBreak) {
    Floor floor(20, 20);
    floor.FillArea(4, 3, 4, 3, CellType::floor);
    floor.FillArea(8, 3, 4, 3, CellType::floor);
    floor.NormalizeMap(true);
    // Two 3 by 3 rooms share the wall column x = 7. Rooms and walls cover 9 by 5 = 45 cells; less
    // 18 of floor and the 3 breakable ones between the rooms, 24 remain.
    EXPECT_EQ(CountOf(floor, CellType::wall), 24);
    EXPECT_EQ(CountOf(floor, CellType::destr), 3);
    EXPECT_FALSE(floor.IsInOnePiece());
    floor.SetTile(7, 5, CellType::floor);
    EXPECT_TRUE(floor.IsInOnePiece());
}

TEST(FloorCells, SkipsPiecesOfTextThatAreNoCells) {
    Floor floor(10, 10);
    floor.SetTile(1, 1, CellType::floor);
    floor.SetPositionsArray("3:4;x;5:6:7;a:2;99:1");
    // Only 3:4 is a valid cell inside the floor, and the tile set at (1, 1) is gone too.
    EXPECT_EQ(CountOf(floor, CellType::floor), 1);
    EXPECT_TRUE(floor.IsFloor({3, 4}));
}

TEST(Caves, AreInOnePieceHoweverMuchIsRock) {
    for (const float fill : {0.f, 45.f, 60.f})
        EXPECT_TRUE(CaveMap({40, 40}, fill).ReturnFloor().IsInOnePiece()) << fill;
    EXPECT_TRUE(CaveMap({40, 40}, 100).IsSolid());
    // The line leaves out its end point, (5, 2).
    EXPECT_EQ(CaveMap::GetLine({0, 0}, {5, 2}), (std::vector<Vec2i>{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}));
}

TEST(RoomPlans, CountCellsFromTheLowerLeftInsideTheRing) {
    const RoomPlan plan = RoomPlan::Read("###+#\n+#.S#\n#c2E#\n#####\n");
    // The ring is not counted, so 5 by 4 characters give 3 by 2 cells. The upper door in column 3
    // becomes 2, and -1 means no door.
    EXPECT_EQ(std::tuple(plan.sizeX, plan.sizeY, plan.DoorNorth, plan.DoorWest, plan.DoorEst),
              std::tuple(3, 2, 2, 1, -1));
    EXPECT_EQ(plan.StartPosition, (Vec2i{2, 1}));
    EXPECT_FALSE(plan.IsInRoom({0, 1}));
    EXPECT_EQ(plan.customOverlayTiles, (std::vector<CustomTile>{{1, 0, 2}}));
    // A short row, two doors on one side, and a gap in the ring.
    for (const char* bad : {"###\n#.\n###", "#++#\n#..#\n####", "###\n..#\n###"})
        EXPECT_THROW(RoomPlan::Read(bad), DataError) << bad;
}

TEST(ShortPaths, GoRoundCornersAndGiveUpOnDistance) {
    CellMask field({{0, 0}, {20, 20}}, 1);
    field[{5, 5}] = 0;
    // Five cells with both ends included, as steps go sideways or up and down but not diagonally.
    EXPECT_EQ(PathFinding::FindPath(field, {4, 5}, {6, 5})->size(), 5u);
    EXPECT_EQ(PathFinding::FindPath(field, {2, 2}, {2, 2})->size(), 1u);
    // Nine cells apart is too far to search, so only the two ends come back.
    EXPECT_EQ(PathFinding::FindPath(field, {2, 2}, {11, 2})->size(), 2u);
    for (const Vec2i side : kCellSides) field[Vec2i{10, 10} + side] = 0;
    EXPECT_FALSE(PathFinding::FindPath(field, {10, 10}, {12, 12}));
}

}  // namespace

}  // namespace gloam
