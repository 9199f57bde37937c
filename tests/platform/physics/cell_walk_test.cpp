#include <gtest/gtest.h>

#include "platform/common/random.h"
#include "platform/physics/cell_grid.h"

namespace gloam {
namespace {

// A walk over a grid's own values must stop where the general walk stops, at the same fraction and by the same side,
// for segments inside the grid, leaving it, passing it by and wholly outside it.
TEST(CellWalk, OverAGridStopsWhereTheGeneralWalkStops) {
    RandomSource random(11);
    CellMask solid({{-3, 2}, {17, 13}});
    solid.Range().ForEach([&](Vec2i cell) { solid[cell] = random.Range(0.f, 1.f) < 0.15f; });
    const auto point = [&](float spread) {
        return Vec2{random.Range(-3 - spread, 17 + spread), random.Range(2 - spread, 13 + spread)};
    };
    int stopped = 0;
    for (int i = 0; i < 4000; ++i) {
        const float spread = i < 3000 ? 0 : 6;
        const Vec2 from = point(spread);
        const Vec2 to = i % 7 == 0 ? from + Vec2{0, random.Range(-5.f, 5.f)} : point(spread);
        const Vec2i skipped = CellAt(from + (to - from) * 0.5f);  // a stop that asks after the cell, not the value
        const auto expected =
            FirstCellOnSegment(from, to, [&](Vec2i cell) { return solid.At(cell) && cell != skipped; });
        const auto walked =
            solid.FirstOnSegment(from, to, [&](Vec2i cell, uint8_t value) { return value && cell != skipped; });
        ASSERT_EQ(walked.has_value(), expected.has_value()) << from.x << "," << from.y << " to " << to.x << "," << to.y;
        if (!walked) continue;
        ++stopped;
        EXPECT_EQ(walked->cell, expected->cell);
        EXPECT_EQ(walked->fraction, expected->fraction);
        EXPECT_EQ(walked->normal, expected->normal);
    }
    EXPECT_GT(stopped, 1000);
    EXPECT_LT(stopped, 3900);
}

}  // namespace
}  // namespace gloam
