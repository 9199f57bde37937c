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

// The frontier keeps its cells as steps from the map's corner: a map of the widest kind, far from the origin on either
// side, must find the ways that the same map finds near it, and every way must lead to the goal.
TEST(RouteField, FindsTheSameWaysOnTheWidestMapFarFromTheOrigin) {
    const CellRange near{{0, 0}, {1024, 6}};
    RandomSource random(7);
    std::vector<Footing> footings;
    near.ForEach([&](Vec2i) {
        const float roll = random.Range(0.f, 1.f);
        footings.push_back(roll < 0.15f ? Footing::blocked : roll < 0.25f ? Footing::detour : Footing::open);
    });
    const Vec2i goal{1020, 3};
    for (const Vec2i shift : {Vec2i{-40000, 25000}, Vec2i{31000, -50000}}) {
        WalkMap here(near);
        WalkMap there({near.min + shift, near.end + shift});
        int place = 0;
        near.ForEach([&](Vec2i cell) {
            here.Set(cell, footings[place]);
            there.Set(cell + shift, footings[place++]);
        });
        here.Set(goal, Footing::open);
        there.Set(goal + shift, Footing::open);
        RouteField fromHere(here.Range(), goal);
        RouteField fromThere(there.Range(), goal + shift);
        int budget = 1 << 20;
        int budgetThere = budget;
        fromHere.Reach({1, 3}, here, budget);
        fromThere.Reach(Vec2i{1, 3} + shift, there, budgetThere);
        ASSERT_EQ(budgetThere, budget);
        int reached = 0;
        near.ForEach([&](Vec2i cell) {
            int none = 0;
            if (!fromHere.Reach(cell, here, none)) return;
            ASSERT_TRUE(fromThere.Reach(cell + shift, there, none));
            ASSERT_EQ(fromThere.Next(cell + shift), fromHere.Next(cell) + shift) << cell.x << "," << cell.y;
            Vec2i way = cell;
            for (int step = 0; step < 4096 && way != goal; ++step) way = fromHere.Next(way);
            ASSERT_EQ(way, goal) << cell.x << "," << cell.y;
            ++reached;
        });
        EXPECT_GT(reached, 3000);
    }
}

}  // namespace
}  // namespace gloam
