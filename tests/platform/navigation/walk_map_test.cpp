#include <gtest/gtest.h>

#include "platform/common/random.h"
#include "platform/navigation/walk_map.h"

namespace gloam {
namespace {

// What a lane is by its definition: both of its edges walked cell by cell, the cells of its two ends let off.
bool WalkedLaneIsOpen(const CellGrid<Footing>& footings, Vec2 from, Vec2 to, float radius) {
    const auto isInTheWay = [&](Vec2i cell, Footing footing) {
        return footing != Footing::open && cell != CellAt(from) && cell != CellAt(to);
    };
    const Vec2 side = (to - from).Normalized().Perpendicular() * std::min(radius, 0.45f);
    return !footings.FirstOnSegment(from + side, to + side, isInTheWay) &&
           !footings.FirstOnSegment(from - side, to - side, isInTheWay);
}

// Most lanes are answered by counting the closed cells of their edges' rectangles; the answers must be the walks',
// at the map's edges and past them, for lanes that graze a pillar's corner, and after the map changes.
TEST(WalkMap, AnswersEveryLaneAsItsWalkDoes) {
    const CellRange range{{-3, 4}, {29, 30}};
    RandomSource random(7);
    WalkMap map(range);
    CellGrid<Footing> footings(range);
    const auto set = [&](Vec2i cell, Footing footing) {
        map.Set(cell, footing);
        footings[cell] = footing;
    };
    range.ForEach([&](Vec2i cell) {
        const bool pillar = (cell.x + 3) % 7 > 4 && cell.y % 7 > 4;
        set(cell, pillar ? Footing::blocked : random.Range(0.f, 1.f) < 0.03f ? Footing::detour : Footing::open);
    });
    const auto anywhere = [&] { return Vec2{random.Range(-6.f, 32.f), random.Range(1.f, 33.f)}; };
    int open = 0;
    int closed = 0;
    for (int round = 0; round < 3; ++round) {
        for (int lane = 0; lane < 4000; ++lane) {
            const Vec2 from = anywhere();
            const Vec2 to = lane % 2 ? from + Vec2{random.Range(-4.f, 4.f), random.Range(-4.f, 4.f)} : anywhere();
            const float radius = random.Range(0.f, 0.6f);
            const bool walked = WalkedLaneIsOpen(footings, from, to, radius);
            ASSERT_EQ(map.IsLaneOpen(from, to, radius), walked)
                << from.x << "," << from.y << " to " << to.x << "," << to.y << " radius " << radius;
            ++(walked ? open : closed);
        }
        // A later map: the counts of closed cells must follow it.
        for (int change = 0; change < 40; ++change) {
            const Vec2i cell{random.Range(range.min.x, range.end.x), random.Range(range.min.y, range.end.y)};
            set(cell, map.At(cell) == Footing::open ? Footing::blocked : Footing::open);
        }
    }
    EXPECT_GT(open, 2000);
    EXPECT_GT(closed, 2000);
}

// Along a corridor a lane is open, and it closes when a single cell of it is blocked, even one seen only by an edge.
TEST(WalkMap, ClosesALaneForOneBlockedCellBesideIt) {
    WalkMap map({{0, 0}, {12, 5}});
    map.Range().ForEach([&](Vec2i cell) { map.Set(cell, Footing::open); });
    EXPECT_TRUE(map.IsLaneOpen({1, 2.2f}, {10, 2.2f}, 0.45f));
    map.Set({6, 3}, Footing::blocked);
    EXPECT_TRUE(map.IsLaneOpen({1, 2.2f}, {10, 2.2f}, 0.2f)) << "its edges pass below the blocked cell";
    EXPECT_FALSE(map.IsLaneOpen({1, 2.2f}, {10, 2.2f}, 0.45f));
    map.Set({6, 3}, Footing::detour);
    EXPECT_FALSE(map.IsLaneOpen({1, 2.2f}, {10, 2.2f}, 0.45f)) << "a lane keeps to open cells";
    map.Set({6, 3}, Footing::open);
    EXPECT_TRUE(map.IsLaneOpen({1, 2.2f}, {10, 2.2f}, 0.45f));
}

}  // namespace
}  // namespace gloam
