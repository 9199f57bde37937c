#include <numbers>

#include "platform/common/random.h"
#include "platform/physics/collider_link.h"
#include "platform/physics/physics_world.h"
#include "support/arena_test.h"

namespace gloam {
namespace {

using Queries = ArenaTest;

// Rows of a wall's cells, each solid with the chance given, as MakeWalls reads them.
std::vector<std::string> RandomRock(RandomSource& random, int rows, int columns, float solid) {
    std::vector<std::string> rock(rows, std::string(columns, ' '));
    for (std::string& row : rock) {
        for (char& cell : row) cell = random.Range(0.f, 1.f) < solid ? '#' : ' ';
    }
    return rock;
}

TEST_F(Queries, RaysMeetEveryShapeNearestFirst) {
    MakeWalls({"         #"});
    Make<PolygonCollider>({7, 0})->SetPoints({{0, -1}, {-0.5f, 0}, {0, 1}});
    Make<BoxCollider>({4, 0})->Owner()->SetAngle(45);
    MakeCircle("Zones", {2, 0}, 0.5f, true);
    MakeCircle("Mobs", {}, 0.3f);

    const std::vector<RayHit> hits = Physics::RaycastAll({}, {7, 0});
    const float distances[] = {0, 1.5f, 3.293f, 6.5f, 8.5f};
    ASSERT_EQ(hits.size(), std::size(distances));
    for (size_t i = 0; i < hits.size(); ++i) EXPECT_NEAR(hits[i].distance, distances[i], 1e-3f);

    const LayerMask walls = LayerMask::Named({"Walls"});
    EXPECT_EQ(Physics::Raycast({}, {1, 0}, 9, walls).normal, Vec2(-1, 0));
    EXPECT_FALSE(Physics::Raycast({}, {1, 0}, 8.4f, walls));
    EXPECT_FALSE(Physics::Linecast({0, 0.6f}, {12, 0.6f}, walls));
    EXPECT_NEAR(Physics::CircleCast({0, 0.6f}, 0.2f, {1, 0}, 12, walls).point.x, 8.327f, 1e-3f);
}

// Between scenes the index gives back the room of what it no longer files, and keeps what outlives the scene.
TEST_F(Queries, WhatOutlivesAScenesRoomIsStillFound) {
    std::vector<Ref<CircleCollider>> crowd;
    for (int i = 0; i < 300; ++i) crowd.push_back(MakeCircle("Mobs", {0.1f * static_cast<float>(i), 3}, 0.2f));
    const Ref<CircleCollider> kept = MakeCircle("Mobs", {2, 0}, 0.5f);
    const Ref<CircleCollider> zone = MakeCircle("Zones", {2.5f, 0}, 0.5f, true);
    ASSERT_EQ(Physics::OverlapCircleAll({2, 3}, 1).size(), 25u);
    for (const Ref<CircleCollider>& each : crowd) Destroy(each->Owner());
    RunFrames(1);
    PhysicsWorld::Instance().OnSceneUnloaded();

    const Ref<CircleCollider> newcomer = MakeCircle("Mobs", {3, 0}, 0.3f);
    EXPECT_EQ(Physics::OverlapCircleAll({2, 0}, 2), (std::vector<Ref<Collider>>{kept, zone, newcomer}));
    EXPECT_TRUE(Physics::OverlapCircleAll({2, 3}, 1).empty());
}

// The quick answer to whether a line is blocked must be the one that the full cast gives, for every kind of shape.
TEST_F(Queries, AnythingOnLineAgreesWithLinecast) {
    MakeWalls({"    #", "     ", "#    "});
    Make<BoxCollider>({7, 1})->Owner()->SetAngle(30);
    MakeCircle("Zones", {2, 4}, 0.5f, true);
    MakeCircle("Mobs", {10, 2}, 0.3f);
    const LayerMask walls = LayerMask::Named({"Walls"});

    const struct {
        Vec2 from;
        Vec2 to;
        LayerMask layers;
        bool blocked;
    } lines[] = {
        {{0, 1}, {12, 1}, Physics::kAllLayers, true},                // through the box
        {{0, 1}, {5, 1}, Physics::kAllLayers, false},                // between the walls
        {{2, 1}, {6, 3}, walls, true},                               // into a wall's cell
        {{0, 4}, {4, 4}, Physics::kAllLayers, true},                 // a trigger counts
        {{0, 4}, {4, 4}, walls, false},                              // unless its layer is left out
        {{10, 2}, {10, 2}, Physics::kAllLayers, true},               // no length, inside a circle
        {{0, 0}, {0, 0}, Physics::kAllLayers, true},                 // no length, inside a wall
        {{9.5f, 2.25f}, {10.5f, 2.25f}, Physics::kAllLayers, true},  // across the circle's rim
        {{9.5f, 2.4f}, {10.5f, 2.4f}, Physics::kAllLayers, false},
        {{5, 1}, {kInfinity, kInfinity}, Physics::kAllLayers, false},
    };
    for (size_t i = 0; i < std::size(lines); ++i) {
        const auto& line = lines[i];
        EXPECT_EQ(Physics::AnythingOnLine(line.from, line.to, line.layers), line.blocked) << "line " << i;
        EXPECT_EQ(Physics::AnythingOnLine(line.from, line.to, line.layers),
                  static_cast<bool>(Physics::Linecast(line.from, line.to, line.layers)))
            << "line " << i;
    }
}

// The same over random lines, short and long, among walls, shapes and a circle farther off than the longest cast.
TEST_F(Queries, AnythingOnLineAgreesWithLinecastOverRandomLines) {
    MakeWalls({"  #  # ", "#     #", "   ##  "});
    Make<BoxCollider>({9, 1})->Owner()->SetAngle(20);
    MakeCircle("Mobs", {4, -3}, 0.5f);
    MakeCircle("Mobs", {1400, 1}, 300);
    RandomSource random(3);
    int blocked = 0;
    for (int i = 0; i < 3000; ++i) {
        const float reach = i % 3 == 0 ? 2500.f : 12.f;
        const Vec2 from{random.Range(-2.f, 12.f), random.Range(-4.f, 4.f)};
        const Vec2 to = i % 50 == 0 ? from : from + Vec2{random.Range(-reach, reach), random.Range(-reach, reach)};
        const bool found = Physics::AnythingOnLine(from, to, Physics::kAllLayers);
        ASSERT_EQ(found, static_cast<bool>(Physics::Linecast(from, to, Physics::kAllLayers)))
            << from.x << "," << from.y << " to " << to.x << "," << to.y;
        blocked += found;
    }
    EXPECT_GT(blocked, 600);
    EXPECT_LT(blocked, 2700);
}

// A looker that remembers the last line a wall stopped, or the last that passed one, must see what a fresh look sees:
// over short lines and lines as long as the longest remembered, while their ends wander a little at a time or jump, and
// after the wall loses its cells, gets them back, or is moved.
TEST_F(Queries, ARememberedLineAnswersAsAFreshLook) {
    RandomSource random(5);
    const std::vector<std::string> rows = RandomRock(random, 12, 140, 0.1f);
    const Ref<TileLayer> walls = MakeWalls(rows);
    const Shared<Tile> stone = MakeAsset<Tile>();
    const auto lay = [&](bool solid) {
        for (int y = 0; y < std::ssize(rows); ++y) {
            for (int x = 0; x < std::ssize(rows[0]); ++x) {
                if (rows[rows.size() - 1 - y][x] == '#') walls->SetTile({x, y}, solid ? stone : nullptr);
            }
        }
        RunSteps(1);
    };
    MakeCircle("Mobs", {5, 1.5f}, 0.4f);
    const LayerMask layers[] = {Physics::kAllLayers, LayerMask::Named({"Walls"}), LayerMask::Named({"Mobs"})};
    int remembered = 0;
    int passed = 0;
    for (int looker = 0; looker < 240; ++looker) {
        Physics::LineMemory memory;
        const float length = looker % 4 == 0 ? 128.f : 12.f;
        Vec2 from{random.Range(-1.f, 11.f), random.Range(-1.f, 12.f)};
        Vec2 to = from + Vec2{random.Range(0.f, length), random.Range(-6.f, 6.f)};
        for (int look = 0; look < 50; ++look) {
            const float pace = look % 9 == 8 ? 0.6f : look % 3 == 1 ? 0.1f : 0.03f;
            from += Vec2{random.Range(-pace, pace), random.Range(-pace, pace)};
            to += Vec2{random.Range(-pace, pace), random.Range(-pace, pace)};
            if (look == 25 && looker % 3 == 0) lay(false);
            if (look == 35 && looker % 3 == 0) lay(true);
            if (look == 25 && looker % 3 == 1) walls->Owner()->SetPosition2D({0.2f, -0.1f});
            if (look == 35 && looker % 3 == 1) walls->Owner()->SetPosition2D({});
            const LayerMask asked = layers[look % 10 == 9 ? 1 + looker % 2 : 0];
            remembered += memory.reach > 0;
            passed += memory.reach > 0 && memory.clear;
            ASSERT_EQ(Physics::AnythingOnLine(from, to, asked, memory), Physics::AnythingOnLine(from, to, asked))
                << "looker " << looker << ", look " << look << ": " << from.x << "," << from.y << " to " << to.x << ","
                << to.y;
        }
    }
    EXPECT_GT(remembered, 2500);
    EXPECT_GT(passed, 500);
}

// How far a remembered line may move and answer as it did is a bound: moved by all but a hair of its reach, the whole
// line or one end at a time, a line stopped in rock with inner corners, pillars and single cells is stopped still, and
// one that passed such rock passes still.
TEST_F(Queries, ARememberedLineMovedByLessThanItsReachAnswersAsItDid) {
    struct Case {
        uint64_t seed;
        float solid;  // the rock's share of solid cells
        bool stopped;
        int lines, probedAtLeast;
    };
    for (const Case& rock : {Case{11, 0.45f, true, 3000, 1000}, Case{13, 0.2f, false, 6000, 500}}) {
        RandomSource random(rock.seed);
        const std::vector<std::string> rows = RandomRock(random, 16, 24, rock.solid);
        const Ref<TileLayer> walls = MakeWalls(rows);
        RunSteps(1);
        int probed = 0;
        for (int line = 0; line < rock.lines; ++line) {
            Physics::LineMemory memory;
            const Vec2 from{random.Range(-1.f, 24.f), random.Range(-1.f, 16.f)};
            const Vec2 to = from + Vec2{random.Range(-4.f, 4.f), random.Range(-4.f, 4.f)};
            const bool stopped = Physics::AnythingOnLine(from, to, Physics::kAllLayers, memory);
            if (stopped != rock.stopped || memory.reach <= 0) continue;
            ASSERT_EQ(memory.clear, !stopped);
            ++probed;
            for (int way = 0; way < 16; ++way) {
                const float turn = static_cast<float>(way) * std::numbers::pi_v<float> / 8;
                const Vec2 shift = Vec2{std::cos(turn), std::sin(turn)} * (memory.reach * 0.999f);
                const std::pair<Vec2, Vec2> moved[] = {
                    {from + shift, to + shift}, {from + shift, to}, {from, to + shift}};
                for (const auto& [movedFrom, movedTo] : moved) {
                    ASSERT_EQ(Physics::AnythingOnLine(movedFrom, movedTo), stopped)
                        << from.x << "," << from.y << " to " << to.x << "," << to.y << ", reach " << memory.reach
                        << ", moved by " << shift.x << "," << shift.y;
                }
            }
        }
        EXPECT_GT(probed, rock.probedAtLeast) << "seed " << rock.seed;
        Destroy(walls->Owner());
        RunSteps(1);
    }
}

// A circle is measured again after every move without a whole figure being built: what the world files must be what
// the circle's own formula places, under every scale, turn and mirroring of its parent, and with a negative radius.
TEST_F(Queries, AMovedCircleIsFiledWhereItsPlacingPutsIt) {
    RandomSource random(11);
    std::vector<Ref<CircleCollider>> circles;
    for (int i = 0; i < 40; ++i) {
        const Ref<CircleCollider> circle =
            MakeCircle(i % 2 ? "Mobs" : "Zones", {}, random.Range(-0.6f, 0.9f), i % 3 == 0);
        circle->SetOffset({random.Range(-1.f, 1.f), random.Range(-1.f, 1.f)});
        if (i % 4 != 0) circle->Owner()->SetParent(SceneObject::Create("Carrier"), Keep::LocalPose);
        circles.push_back(circle);
    }
    for (int round = 0; round < 30; ++round) {
        for (const Ref<CircleCollider>& circle : circles) {
            SceneObject& moved = circle->Owner()->Parent() ? *circle->Owner()->Parent() : *circle->Owner();
            moved.SetPosition({random.Range(-20.f, 20.f), random.Range(-20.f, 20.f)});
            if (round % 3 == 0) moved.SetLocalAngle(random.Range(-180.f, 180.f));
            if (round % 5 == 0) moved.SetLocalScale({random.Range(-2.f, 2.f), random.Range(-2.f, 2.f), 1});
            if (round % 7 == 0) circle->SetRadius(random.Range(-0.6f, 0.9f));
        }
        PhysicsWorld::Instance().Index();
        for (const Ref<CircleCollider>& circle : circles) {
            const Affine& place = circle->Owner()->World();
            const float scale = std::sqrt(std::max(place.xAxis.SqrLength(), place.yAxis.SqrLength()));
            const Figure plain{.convex = Convex::Circle(place.Point(circle->Offset()), circle->Radius() * scale)};
            const ColliderLink& link = *ColliderLink::Of(*circle);
            ASSERT_EQ(link.figure.convex.count, 1);
            ASSERT_EQ(link.figure.convex.points[0], plain.convex.points[0]) << round;
            ASSERT_EQ(link.figure.convex.radius, plain.convex.radius) << round;
            ASSERT_EQ(link.bounds, plain.Bounds()) << round;
            ASSERT_EQ(circle->Placed(place).convex.radius, plain.convex.radius);
        }
    }
}

// A layer that files a few colliders is read through, and a crowded one searched down its tree: rays find the same.
TEST_F(Queries, RaysFindWhatLiesOnTheLineOnFewAndOnManyLayers) {
    for (int i = 1; i <= 6; ++i) MakeCircle("Mobs", {static_cast<float>(i), 0}, 0.25f);
    for (int i = 1; i <= 2; ++i) MakeCircle("Pets", {static_cast<float>(i) + 0.5f, 0}, 0.1f);
    MakeCircle("Pets", {3, 2}, 0.1f);
    for (const auto& [layer, count] : {std::pair("Mobs", 6), std::pair("Pets", 2)}) {
        const LayerMask mask = LayerMask::Named({layer});
        const std::vector<RayHit> hits = Physics::RaycastAll({0, 0}, {1, 0}, 10, mask);
        ASSERT_EQ(std::ssize(hits), count) << layer;
        for (size_t i = 1; i < hits.size(); ++i) EXPECT_LT(hits[i - 1].distance, hits[i].distance) << layer;
        EXPECT_FALSE(Physics::AnythingOnLine({0, 1}, {9, 1}, mask)) << layer;
        EXPECT_TRUE(Physics::AnythingOnLine({0, 0.2f}, {9, -0.2f}, mask)) << layer;
    }
}

// A crowd's tree that is filed into again and again and not searched is let go, and planted again when next searched.
// What every search finds must be what a test of each collider tells: while the tree is kept, after it is let go and
// once it is planted again; and a zone kept its neighbours must touch just what it overlaps.
TEST_F(Queries, ACrowdFiledAgainAndAgainIsFoundAsEachColliderTells) {
    RandomSource random(7);
    const auto anywhere = [&](float reach) { return Vec2{random.Range(-reach, reach), random.Range(-reach, reach)}; };
    std::vector<Ref<CircleCollider>> crowd;
    for (int i = 0; i < 150; ++i) {
        const Ref<Body> body = MakeBall("Mobs", anywhere(10), random.Range(0.1f, 0.6f));
        body->SetKinematic(true);
        crowd.push_back(body->GetComponent<CircleCollider>());
    }
    std::vector<Ref<CircleCollider>> zones;
    for (int i = 0; i < 4; ++i) zones.push_back(MakeCircle("Zones", anywhere(8), 2, true));
    const LayerMask mobs = LayerMask::Named({"Mobs"});
    const auto figureOf = [](const Ref<CircleCollider>& circle) -> const Figure& {
        return ColliderLink::Of(*circle)->figure;
    };
    const auto serialOf = [](const Ref<Collider>& collider) { return ColliderLink::Of(*collider)->serial; };
    const auto hitsAlong = [&](Vec2 origin, float radius, Vec2 travel) {
        std::vector<std::pair<float, Ref<Collider>>> hits;
        for (const Ref<CircleCollider>& circle : crowd) {
            const auto impact = Cast(Convex::Circle(origin, radius), travel, figureOf(circle));
            if (impact) hits.emplace_back(impact->fraction, circle);
        }
        std::ranges::sort(hits, {}, [&](const auto& hit) { return std::pair(hit.first, serialOf(hit.second)); });
        return hits;
    };

    int searched = 0;
    for (int round = 0; round < 60; ++round) {
        for (const Ref<CircleCollider>& circle : crowd) {
            const Vec2 step = round % 7 == 3 ? anywhere(10) - circle->Owner()->Position2D() : anywhere(0.8f);
            circle->Owner()->SetPosition2D(circle->Owner()->Position2D() + step);
        }
        RunSteps(1);
        for (const Ref<CircleCollider>& zone : zones) {
            std::vector<uint64_t> overlapping;
            for (const Ref<CircleCollider>& circle : crowd) {
                if (Overlap(figureOf(zone), figureOf(circle))) overlapping.push_back(serialOf(circle));
            }
            std::vector<uint64_t> touched;
            for (const ColliderSpell& touch : ColliderLink::Of(*zone)->touches) touched.push_back(touch.serial);
            ASSERT_EQ(touched, overlapping) << "round " << round;
        }
        // Five rounds of ten with no search, in which the crowd's tree is let go.
        if (round % 10 >= 5) continue;
        for (int ask = 0; ask < 8; ++ask) {
            const Vec2 center = anywhere(10);
            const float radius = random.Range(0.f, 3.f);
            std::vector<Ref<Collider>> overlapping;
            for (const Ref<CircleCollider>& circle : crowd) {
                if (Overlap(Convex::Circle(center, radius), figureOf(circle))) overlapping.push_back(circle);
            }
            ASSERT_EQ(Physics::OverlapCircleAll(center, radius, mobs), overlapping) << "round " << round;

            const Vec2 origin = anywhere(12);
            const Vec2 travel = (anywhere(12) - origin).Normalized() * 20;
            const auto hits = hitsAlong(origin, 0, travel);
            const std::vector<RayHit> rays = Physics::RaycastAll(origin, travel, 20, mobs);
            ASSERT_EQ(rays.size(), hits.size()) << "round " << round;
            for (size_t i = 0; i < hits.size(); ++i) ASSERT_EQ(rays[i].collider, hits[i].second) << "round " << round;
            EXPECT_EQ(Physics::AnythingOnLine(origin, origin + travel, mobs), !hits.empty()) << "round " << round;
            const auto swept = hitsAlong(origin, 0.4f, travel);
            const RayHit first = Physics::CircleCast(origin, 0.4f, travel, 20, mobs);
            ASSERT_EQ(first.collider, swept.empty() ? Ref<Collider>() : swept.front().second) << "round " << round;
            searched += static_cast<int>(overlapping.size() + hits.size() + swept.size());
        }
    }
    EXPECT_GT(searched, 2000);
}

TEST_F(Queries, OddInputIsAnswered) {
    MakeWalls({"###", "###", "###"});
    EXPECT_TRUE(Physics::Raycast({1, 1}, {}, 5)) << "no direction, deep inside a wall";
    EXPECT_FALSE(Physics::Raycast({5, 1}, {}, 5));
    EXPECT_FALSE(Physics::Linecast({5, 1}, {kInfinity, kInfinity}));
    EXPECT_FALSE(Physics::OverlapCircle({std::nanf(""), 0}, 1));

    const Ref<BoxCollider> flat = Make<BoxCollider>({9, 9});
    flat->Owner()->SetLocalScale({0, 1, 1});
    MakeBall("Mobs", {9, 9})->Owner()->SetPosition2D({kInfinity, 0});
    RunSteps(2);
}

TEST_F(Queries, OverlapsSeeEachChangeAtOnceAndAnswerOldestFirst) {
    const Ref<Collider> first = MakeCircle("Mobs", {9, 0}, 0.3f);
    const Ref<Body> body = MakeBall("Pets", {1, 0});
    const Ref<Collider> second = body->GetComponent<Collider>();
    const auto around = [] { return Physics::OverlapCircleAll({}, 1); };

    EXPECT_EQ(around(), std::vector{second});
    first->Owner()->SetPosition2D({-1.2f, 0});
    EXPECT_EQ(around(), (std::vector{first, second}));
    EXPECT_EQ(Physics::OverlapCircle({}, 1, LayerMask::Named({"Pets"})), second);
    EXPECT_EQ(Physics::OverlapBoxAll({}, {1.5f, 9}), std::vector{second});
    EXPECT_EQ(Physics::OverlapPoint({-1, 0}), first);

    body->simulated = false;
    first->Owner()->SetActive(false);
    EXPECT_TRUE(around().empty());
}

}  // namespace
}  // namespace gloam
