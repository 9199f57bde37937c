/*
 * Walks agents over small tile maps and checks where they stop, how smoothly they get there and
 * that they repeat themselves exactly. The fixture spawns a 21 by 21 grid about (10, 10), so a map
 * laid near the origin lies within it. A test lays its walls, makes an agent with a destination,
 * then runs steps and reads the agent's position. The last test drives a RoutePlanner directly,
 * without a scene, to count the steps a search takes.
 */
#include "platform/navigation/path_agent.h"

#include "platform/navigation/path_grid.h"
#include "support/arena_test.h"

namespace gloam {
namespace {

class Agents : public ArenaTest {
public:
    struct Journey {
        float length = 0;
        float sharpestTurn = 0;  // degrees from one step to the next
        float seconds = 0;
    };

    Agents() { MakeGrid(); }

    // A floor's own grid, as each scene has.
    void MakeGrid() {
        const Ref<PathGrid> grid = Spawn<PathGrid>("path_grid");
        grid->center = {10, 10};
        grid->size = {21, 21};
    }

    // The ball and the agent get the same radius, so the way is planned for the size that really
    // collides.
    Ref<PathAgent> MakeAgent(Vec2 position, Vec2 destination, float radius = 0.3f) {
        const Ref<PathAgent> agent = MakeBall("Mobs", position, radius)->Owner()->AddComponent<PathAgent>();
        agent->maxSpeed = 3;
        agent->radius = radius;
        agent->destination = destination;
        return agent;
    }

    // Measures what the body did, from its position before and after each step, rather than what
    // was planned. It gives up after 20 seconds, so a stuck agent fails the checks instead of
    // hanging the test.
    Journey Follow(Ref<PathAgent> agent) {
        Journey journey;
        Vec2 lastStride;
        for (; journey.seconds < 20 && !agent->ReachedEndOfPath(); journey.seconds += Time::kStep) {
            const Vec2 from = agent->Position2D();
            RunSteps();
            const Vec2 stride = agent->Position2D() - from;
            journey.length += stride.Length();
            journey.sharpestTurn =
                std::max(journey.sharpestTurn, AngleBetween(std::exchange(lastStride, stride), stride));
        }
        return journey;
    }
};

TEST_F(Agents, RoundCornersAndPassNarrowCorridorsSmoothly) {
    MakeWalls({
        "###########",
        "#   #     #",
        "# # # ### #",
        "# #   #   #",
        "# #####   #",
        "###########",
    });
    // The corridors are one cell wide; at radius 0.45 the ball has 0.05 to spare on either side.
    for (const float radius : {0.15f, 0.3f, 0.45f}) {
        const Ref<PathAgent> agent = MakeAgent({1, 1}, {7, 1}, radius);
        const Journey journey = Follow(agent);

        EXPECT_LE(Distance(agent->Position2D(), agent->destination), agent->endReachedDistance) << radius;
        EXPECT_LT(journey.length, 20) << radius;
        // At speed 3 a way of length 20 takes about 6.7 seconds, which leaves less than a second
        // for slowing at corners.
        EXPECT_LT(journey.seconds, 7.5f) << radius;
        EXPECT_LT(journey.sharpestTurn, 35) << radius;
        DestroyNow(agent->Owner());
    }
}

TEST_F(Agents, StopAsNearToAnUnreachableGoalAsTheyCan) {
    MakeWalls({"#########", "#    #  #", "#    #  #", "#########"});
    const Ref<PathAgent> agent = MakeAgent({1, 1}, {7, 2});
    Follow(agent);
    EXPECT_TRUE(agent->ReachedEndOfPath());
    // The wall at x = 5 cuts the goal off, and (4, 2) is the reachable cell nearest to (7, 2).
    // Stopping there counts as the end of the path.
    EXPECT_LT(Distance(agent->Position2D(), Vec2(4, 2)), 0.3f);
}

TEST_F(Agents, GoRoundABreakableWhenTheyCanAndUpToItWhenTheyCannot) {
    MakeWalls({"#########", "#   #   #", "#       #", "#   #   #", "#########"});
    MakeCircle("Breakables", {2, 2}, 0.4f);
    MakeCircle("Breakables", {4, 2}, 0.4f);
    const Ref<PathAgent> agent = MakeAgent({1, 2}, {7, 2});
    RunFor(3);
    // The first breakable stands in an open room and can be passed; the second fills the one gap
    // in the wall. Touching it puts the agent's centre at 4 - 0.4 - 0.3 = 3.3.
    EXPECT_NEAR(agent->Position2D().x, 3.35f, 0.15f);
}

TEST_F(Agents, ObeyTheirSwitches) {
    const Ref<PathAgent> agent = MakeAgent({5, 5}, {5, 9});
    agent->endReachedDistance = 1;
    Follow(agent);
    // The goal is at y = 9 and the end counts as reached 1 away from it, hence 8.
    EXPECT_NEAR(agent->Position2D().y, 8, 0.1f);
    EXPECT_NEAR(agent->Owner()->Angle(), 90, 0.1f);

    agent->arrival = PathAgent::Arrival::exact;
    // The same destination is kept: the change of arrival alone must take the agent the last unit.
    RunFor(1.5f);
    EXPECT_NEAR(agent->Position2D().y, 9, 0.01f);

    agent->destination = {5, 0};
    agent->canMove = false;
    agent->GetComponent<Body>()->SetVelocity({1, 0});
    RunSteps(50);
    EXPECT_LT(Distance(agent->Position2D(), Vec2(6, 9)), 0.02f) << "a held agent can be knocked back";
    // The agent's velocity is its own walking, not the body's: it reads zero while the body drifts
    // one unit in 50 steps.
    EXPECT_EQ(agent->Velocity(), Vec2());
    EXPECT_TRUE(agent->HasPath());

    agent->destination = PathAgent::kNoDestination;
    RunSteps();
    EXPECT_FALSE(agent->HasPath());
}

// How many things were made before them, menus and pictures included, must not change how a pack walks: a replay
// of a run would go another way after any such change.
TEST_F(Agents, WalkAlikeWhateverWasMadeBeforeThem) {
    MakeWalls({"#########", "#       #", "#  ###  #", "#       #", "#########"});
    const auto walk = [&](int madeBefore) {
        // The old grid goes first and the new one is made after the extra things, so that both the
        // grid and the agents come later in the order of making.
        DestroyNow(PathGrid::Active()->Owner());
        for (int thing = 0; thing < madeBefore; ++thing) Make<Body>();
        MakeGrid();
        std::vector<Ref<PathAgent>> pack;
        for (const float y : {1.0f, 3.0f}) pack.push_back(MakeAgent({1, y}, {7, 2}));
        std::vector<Vec2> trail;
        for (int step = 0; step < 150; ++step) {
            // The quarry circles the pillar, so a way planned a step sooner or later goes round the other side.
            for (const Ref<PathAgent>& agent : pack) agent->destination = Vec2(4, 2) + Vec2::FromAngle(step * 3.0f) * 3;
            RunSteps();
            for (const Ref<PathAgent>& agent : pack) trail.push_back(agent->Position2D());
        }
        for (const Ref<PathAgent>& agent : pack) DestroyNow(agent->Owner());
        return trail;
    };
    const std::vector<Vec2> first = walk(0);
    // The trails are compared exactly, without a tolerance, since a tiny difference would grow
    // over a long replay.
    for (const int madeBefore : {1, 2, 3, 7}) EXPECT_EQ(walk(madeBefore), first) << madeBefore;
}

// A route search counts its cells from the map's corner in 16 bits, which the grid's largest side of 1024 keeps to: a
// grid asked for more, as a map's extent may ask, is given the largest side about its centre.
TEST_F(Agents, AGridAskedForMoreThanTheLargestSideKeepsToItAboutItsCentre) {
    const Ref<PathGrid> grid = PathGrid::Active();
    grid->size = {70000, 5};
    grid->Scan();
    const CellRange& range = grid->Planner().Map().Range();
    EXPECT_EQ(range.end - range.min, Vec2i(1024, 5));
    // The range's end is exclusive, so the last cell is end - 1. An even side such as 1024 has its
    // middle between two cells, which is why half a cell of error is allowed.
    const Vec2 middle = (range.min + range.end - Vec2i{1, 1}).ToVec2() / 2;
    EXPECT_LE(Distance(middle, grid->center), 0.5f);
}

TEST(RoutePlanner, SpreadsALongSearchOverStepsAndMakesNoneInVain) {
    constexpr int kSide = 100;
    RoutePlanner planner;
    planner.Resize({{0, 0}, {kSide, kSide}});
    planner.Map().Range().ForEach(
        [&](Vec2i cell) { planner.SetFooting(cell, cell.x == 2 ? Footing::blocked : Footing::open); });
    // Counts the steps until Plan gives its answer, one call a step; the bound of kSide keeps a
    // search that never ends from looping forever.
    const auto stepsToPlan = [&] {
        int steps = 1;
        for (planner.BeginStep(); !planner.Plan({5, 0}, {0, 0}, 0.3f) && steps < kSide; ++steps) planner.BeginStep();
        return steps;
    };
    // The blocked column x = 2 parts the two ends completely, and that must be known at once,
    // without a search spread over steps.
    EXPECT_EQ(stepsToPlan(), 1);

    // One gap at the far end joins the sides again, so the search has to go up the map and back.
    planner.SetFooting({2, kSide - 1}, Footing::open);
    const int steps = stepsToPlan();
    EXPECT_GT(steps, 1);
    EXPECT_LE(steps, kSide * kSide / RoutePlanner::kCellsPerStep + 1);
    EXPECT_EQ(stepsToPlan(), 1) << "the search is kept";
}

}  // namespace
}  // namespace gloam
