#include <gtest/gtest.h>

#include "platform/common/random.h"
#include "platform/navigation/route_field.h"

namespace gloam {
namespace {

// Cells at a map's edge are searched with every neighbour tested against the map, those inside without: the same map
// framed by a ring of rock turns its edge into the inside, and the ways found must not change.
TEST(RouteField, FindsTheSameWaysAtTheEdgeOfAMapAsInside) {
    const CellRange range{{2, -1}, {26, 19}};
    RandomSource random(3);
    WalkMap edged(range);
    WalkMap framed(range.Grown(1));
    range.ForEach([&](Vec2i cell) {
        const float roll = random.Range(0.f, 1.f);
        const Footing footing = roll < 0.2f ? Footing::blocked : roll < 0.3f ? Footing::detour : Footing::open;
        edged.Set(cell, footing);
        framed.Set(cell, footing);
    });
    for (const Vec2i goal : {Vec2i{2, -1}, Vec2i{14, 8}, Vec2i{25, 5}}) {
        edged.Set(goal, Footing::open);
        framed.Set(goal, Footing::open);
        RouteField fromEdge(edged.Range(), goal);
        RouteField fromFrame(framed.Range(), goal);
        int reached = 0;
        range.ForEach([&](Vec2i cell) {
            int budget = 10000;
            int frameBudget = 10000;
            const bool found = fromEdge.Reach(cell, edged, budget);
            ASSERT_EQ(fromFrame.Reach(cell, framed, frameBudget), found);
            EXPECT_EQ(frameBudget, budget) << "as many cells settled on the way";
            if (!found) return;
            ++reached;
            EXPECT_EQ(fromFrame.Next(cell), fromEdge.Next(cell)) << cell.x << "," << cell.y;
        });
        EXPECT_GT(reached, 200);
    }
}

}  // namespace
}  // namespace gloam
