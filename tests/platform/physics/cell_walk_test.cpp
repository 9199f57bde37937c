#include <gtest/gtest.h>

#include "platform/common/random.h"
#include "platform/physics/cell_grid.h"

namespace gloam {
namespace {

// The walk one step at a time, choosing its axis afresh at every cell: what the column-at-a-time walk must give.
template <class Stops>
std::optional<CellCrossing> StepByStep(Vec2 from, Vec2 to, Stops stops) {
    CellCrossing at{CellAt(from), 0, {}};
    cell_walk::Axis x(from.x, to.x, at.cell.x, CellAt(to).x);
    cell_walk::Axis y(from.y, to.y, at.cell.y, CellAt(to).y);
    bool moved = false;
    bool sideways = false;
    while (!stops(at.cell)) {
        if (x.stepsLeft == 0 && y.stepsLeft == 0) return std::nullopt;
        sideways = y.stepsLeft == 0 || (x.stepsLeft > 0 && x.next <= y.next);
        at.fraction = sideways ? x.Advance(at.cell.x) : y.Advance(at.cell.y);
        moved = true;
    }
    if (moved) at.normal = (sideways ? Vec2i{-x.step, 0} : Vec2i{0, -y.step}).ToVec2();
    return at;
}

// Steep, flat, straight along an axis, through cells' corners, where both crossings fall together, and of no length.
TEST(CellWalk, StopsWhereAStepByStepWalkStops) {
    RandomSource random(5);
    int stopped = 0;
    int diagonalStops = 0;
    for (int i = 0; i < 6000; ++i) {
        Vec2 from{random.Range(-9.f, 9.f), random.Range(-9.f, 9.f)};
        Vec2 to{random.Range(-9.f, 9.f), random.Range(-9.f, 9.f)};
        if (i % 5 == 1) to.x = from.x;
        if (i % 5 == 2) to.y = from.y;
        if (i % 5 == 3) {
            from = CellAt(from).ToVec2();
            const float reach = static_cast<float>(random.Range(-8, 8));
            to = from + Vec2{reach, i % 2 ? reach : -reach};
        }
        if (i % 97 == 0) to = from;
        const float density = random.Range(0.f, 0.3f);
        const auto solid = [&](Vec2i cell) {
            // Unsigned, so that the products wrap: a signed product that overflows is undefined, and an optimiser
            // that sees the whole program may then run the loop forever.
            const auto bits = [](int value) { return static_cast<uint32_t>(value); };
            const uint32_t hash = bits(cell.x) * 73856093u ^ bits(cell.y) * 19349663u ^ bits(i) * 83492791u;
            return static_cast<float>(hash % 1000) < density * 1000;
        };
        const auto expected = StepByStep(from, to, solid);
        const auto walked = FirstCellOnSegment(from, to, solid);
        ASSERT_EQ(walked.has_value(), expected.has_value()) << from.x << "," << from.y << " to " << to.x << "," << to.y;
        if (!walked) continue;
        ++stopped;
        diagonalStops += i % 5 == 3 && expected->normal != Vec2{};
        EXPECT_EQ(walked->cell, expected->cell) << i;
        EXPECT_EQ(walked->fraction, expected->fraction) << i;
        EXPECT_EQ(walked->normal, expected->normal) << i;
    }
    EXPECT_GT(stopped, 2000);
    EXPECT_GT(diagonalStops, 300);
}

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
