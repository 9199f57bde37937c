/*
 * Drives the physics through bodies and colliders and checks where things come to rest. The tests
 * set a velocity, a position or a setting, run steps, then read the position back. Tiles are one
 * unit wide and centred on whole numbers, and a default ball has a radius of 0.3, so most expected
 * numbers are a wall's face less a radius. 50 steps make a second. The tests that loop over cases
 * destroy the body or move to a new place, to keep one case from touching the next.
 */
#include "support/arena_test.h"

namespace gloam {
namespace {

using Bodies = ArenaTest;

TEST_F(Bodies, AHeroSlidesAlongATileWallAtAnEvenPace) {
    MakeWalls({std::string(30, '#')});
    const Ref<Body> hero = MakeBall("Character", {0, 0.81f});
    for (int step = 0; step < 300; ++step) {
        const float before = hero->Position2D().x;
        // The wall takes away the downward part, so the push is renewed before each step. In 300
        // steps the hero passes about 12 tiles, and no seam between them may catch it.
        hero->SetVelocity({2, -2});
        RunSteps();
        ASSERT_NEAR(hero->Position2D().x - before, 2 * Time::kStep, 1e-4f) << step;
        ASSERT_NEAR(hero->Position2D().y, 0.8f, 0.02f);
    }
}

TEST_F(Bodies, NothingGetsAHeroInsideAWall) {
    const Ref<Collider> wall = MakeWalls({"#########", "#########", "#########"})->GetComponent<Collider>();
    const Ref<Body> hero = MakeBall("Character", {4, 3});
    const auto staysOutside = [&](int steps) {
        for (int step = 0; step < steps; ++step) {
            RunSteps();
            if (wall->Contains(hero->Position2D())) return false;
        }
        return true;
    };

    // At 90 units a second a step covers 1.8, enough to carry the centre from y = 3 deep into the
    // rock if the move were not stopped on the way.
    hero->SetVelocity({0, -90});
    EXPECT_TRUE(staysOutside(5)) << "thrown";
    hero->Owner()->SetPosition2D({4, 1.8f});
    EXPECT_TRUE(staysOutside(5)) << "teleported";
    // The rock's top is at 2.5. Put at 1.8, the hero must come out above it, not merely leave the
    // rock by some other side.
    EXPECT_GT(hero->Position2D().y, 2.5f);

    const Ref<Body> press = Make<Body>({4, 4});
    press->Owner()->AddComponent<BoxCollider>()->SetSize({6, 1});
    // A kinematic body is not stopped by rock: the press sinks 3 units in 50 steps, right through
    // the place where the hero stands.
    press->type = Body::Type::kinematic;
    press->SetVelocity({0, -3});
    EXPECT_TRUE(staysOutside(50)) << "crushed";
}

// A wall lets go of the body by whichever of its colliders is solid at the time.
TEST_F(Bodies, TheColliderThatTurnsSolidIsTheOneKeptOutOfTheRock) {
    const Ref<Collider> wall = MakeWalls({"#########", "#########", "#########"})->GetComponent<Collider>();
    const Ref<Body> hero = MakeBall("Character", {4, 5}, 0.3f, true);
    const Ref<CircleCollider> side = hero->Owner()->AddComponent<CircleCollider>();
    side->SetRadius(0.3f);
    side->SetOffset({0, -3});
    RunSteps();
    const Ref<Collider> own = hero->GetComponent<Collider>();
    for (bool sideIsSolid : {true, false, true}) {
        // Just one of the two colliders is solid at a time, and the order true, false, true tries
        // the change both ways.
        own->SetTrigger(sideIsSolid);
        side->SetTrigger(!sideIsSolid);
        const Ref<Collider> solid = sideIsSolid ? Ref<Collider>(side) : own;
        // The side collider hangs 3 below the body, so a body at 4.5 puts it at 1.5, inside the
        // rock. In the other case the body's own collider is the one set there.
        hero->Owner()->SetPosition2D(sideIsSolid ? Vec2{4, 4.5f} : Vec2{4, 1.5f});
        RunSteps(3);
        EXPECT_FALSE(wall->Contains(solid->Center())) << sideIsSolid;
    }
}

TEST_F(Bodies, DragEndsAPushThatMassScales) {
    const Ref<Body> crate = MakeBall("Mobs", {});
    crate->mass = 2;
    crate->drag = 10;
    crate->AddImpulse({10, 0});
    // An impulse of 10 on a mass of 2 gives a speed of 5.
    EXPECT_EQ(crate->Velocity(), Vec2(5, 0));
    RunFor(1);
    // Decay by drag alone would never quite reach zero, so exact equality needs the last of the
    // speed to be cut off. The way covered is speed over drag, 5 / 10 = 0.5.
    EXPECT_EQ(crate->Velocity(), Vec2());
    EXPECT_NEAR(crate->Position2D().x, 0.5f, 0.01f);
}

TEST_F(Bodies, WhatBlocksFollowsLayerTypeAndShape) {
    // The tile's face is at x = 1.5, so a plain ball rests at 1.2, one scaled by 2 at 0.9 and one
    // of radius 0.1 at 1.4. A collider set 1 ahead stops its body at 0.2. An expected 4 means
    // nothing blocked it for a second at speed 4, and 0 that it did not move at all.
    const std::pair<std::function<void(Body&)>, float> cases[] = {
        {[](Body&) {}, 1.2f},
        {[](Body& body) { body.Owner()->SetLayer(Layers::ByName("MonNoBody")); }, 4},
        {[](Body& body) { body.type = Body::Type::kinematic; }, 4},
        {[](Body& body) { body.type = Body::Type::fixed; }, 0},
        {[](Body& body) { body.simulated = false; }, 0},
        {[](Body& body) { body.freezePosition = true; }, 0},
        {[](Body& body) { body.Owner()->SetLocalScale(2); }, 0.9f},
        {[](Body& body) { body.GetComponent<CircleCollider>()->SetRadius(0.1f); }, 1.4f},
        {[](Body& body) {
             body.GetComponent<Collider>()->SetOffset({1, 0});
         },
         0.2f},
        {[](Body& body) { body.GetComponent<Collider>()->SetEnabled(false); }, 4},
    };
    MakeWalls({"  #"});
    for (const auto& [change, restsAt] : cases) {
        const Ref<Body> monster = MakeBall("Mobs", {});
        // The step comes before the change, so that the change has to reach a body already being
        // simulated.
        RunSteps();
        change(*monster);
        monster->SetVelocity({4, 0});
        RunSteps(50);
        EXPECT_NEAR(monster->Position2D().x, restsAt, 0.03f);
        DestroyNow(monster->Owner());
    }
}

// A body that stands still, touching nothing, is left asleep by the solver; whatever comes to it must still move it.
TEST_F(Bodies, AStillBodyAnswersWhateverComesToIt) {
    // A collider without a Body is a wall; the visits that need a moving or fixed block add the
    // Body themselves.
    const auto box = [&](Vec2 position, Vec2 size) {
        const Ref<BoxCollider> collider = Make<BoxCollider>(position);
        collider->SetSize(size);
        return collider;
    };
    using Visit = std::function<void(Body & sleeper)>;
    const std::pair<std::string, Visit> visits[] = {
        {"it is pushed",
         [&](Body& sleeper) {
             sleeper.SetVelocity({1, 0});
         }},
        {"it is led",
         [&](Body& sleeper) {
             sleeper.MovePosition(sleeper.Position2D() + Vec2{0.1f, 0});
         }},
        {"a walker bumps into it",
         [&](Body& sleeper) {
             MakeBall("Mobs", sleeper.Position2D() + Vec2{-2, 0})->SetVelocity({5, 0});
         }},
        {"another sleeper is put onto it",
         [&](Body& sleeper) {
             const Ref<Body> other = MakeBall("Mobs", sleeper.Position2D() + Vec2{-5, 0});
             // The other ball gets time to fall asleep as well, so the overlap that follows is
             // between two sleepers.
             RunSteps(3);
             other->Owner()->SetPosition2D(sleeper.Position2D() + Vec2{-0.1f, 0});
         }},
        {"a wall is raised over it",
         [&](Body& sleeper) {
             box(sleeper.Position2D() + Vec2{0.5f, 0}, {0.5f, 2});
         }},
        {"a wall beside it grows",
         [&](Body& sleeper) {
             box(sleeper.Position2D() + Vec2{1, 0}, {0.5f, 2})->SetSize({1.5f, 2});
         }},
        {"it grows into a wall beside it",
         [&](Body& sleeper) {
             box(sleeper.Position2D() + Vec2{1, 0}, {0.5f, 2});
             RunSteps(3);
             // The box begins 0.75 from the centre: a radius of 0.3 stays clear of it, 0.9 reaches
             // into it.
             sleeper.GetComponent<CircleCollider>()->SetRadius(0.9f);
         }},
        {"a fixed body is put onto it",
         [&](Body& sleeper) {
             const Ref<Body> block = box(sleeper.Position2D() + Vec2{5, 0}, {0.5f, 2})->Owner()->AddComponent<Body>();
             block->type = Body::Type::fixed;
             RunSteps(3);
             block->Owner()->SetPosition2D(sleeper.Position2D() + Vec2{0.5f, 0});
         }},
        {"a press comes down on it",
         [&](Body& sleeper) {
             const Ref<Body> press = box(sleeper.Position2D() + Vec2{0, 2}, {2, 0.5f})->Owner()->AddComponent<Body>();
             press->type = Body::Type::kinematic;
             // The gap is 1.75 - 0.3 = 1.45, which takes about 24 steps at speed 3, so the press
             // arrives within the 30 steps run below.
             press->SetVelocity({0, -3});
         }},
        {"the rock closes over it",
         [&](Body& sleeper) {
             const Ref<TileLayer> rock = MakeWalls({"#"});
             rock->Owner()->SetPosition2D(sleeper.Position2D() + Vec2{3, 0});
             RunSteps(3);
             // The layer has been still for a while, with its one tile 3 units away; the new tile
             // appears in the very cell where the sleeper lies.
             rock->SetTile(rock->WorldToCell(sleeper.Position2D()), MakeAsset<Tile>());
         }},
    };
    Vec2 place;
    for (const auto& [what, visit] : visits) {
        // What a visit builds is left standing, so the next sleeper starts 20 units further up,
        // out of its reach.
        place.y += 20;
        const Ref<Body> sleeper = MakeBall("Mobs", place);
        RunSteps(3);
        visit(*sleeper);
        RunSteps(30);
        EXPECT_GT(Distance(sleeper->Position2D(), place), 0.05f) << what;
    }
}

// A round body that does not spin is turned in the scene alone, whether it may turn or not; its angle must still hold
// once that no longer suffices.
TEST_F(Bodies, ALedTurnHoldsOnceTheBodyGrowsACornerOrSpins) {
    MakeWalls({"#    "});
    for (const bool mayTurn : {false, true}) {
        SCOPED_TRACE(mayTurn ? "may turn" : "may not turn");
        const Ref<Body> monster = MakeBall("Mobs", {3, 0});
        monster->freezeRotation = !mayTurn;
        monster->MoveAngle(90);
        RunSteps();
        EXPECT_NEAR(monster->Owner()->Angle(), 90, 1e-4f);

        const Ref<SceneObject> arm = SceneObject::Create("Arm", monster->Owner());
        arm->SetLayer(Layers::ByName("Mobs"));
        // The arm reaches from 0.2 to 1.0 ahead of the centre, past the ball's own 0.3, so the
        // angle now decides what touches the wall.
        arm->SetLocalPosition({0.6f, 0, 0});
        arm->AddComponent<BoxCollider>()->SetSize({0.8f, 0.2f});
        RunSteps();
        monster->MoveAngle(90);
        monster->SetVelocity({-4, 0});
        RunSteps(50);
        // The wall's face is at 0.5. With the arm up the ball itself meets it, at 0.5 + 0.3 = 0.8;
        // with the arm pointing left it is 0.5 + 1.0 = 1.5.
        EXPECT_NEAR(monster->Position2D().x, 0.8f, 0.03f) << "the arm points up, not back at the wall";
        monster->Owner()->SetPosition2D({3, 0});
        monster->MoveAngle(180);
        RunSteps();
        monster->SetVelocity({-4, 0});
        RunSteps(50);
        EXPECT_NEAR(monster->Position2D().x, 1.5f, 0.05f) << "turned back, the arm meets the wall first";

        // Without the arm the body is round again, so the turn to 30 is once more made in the
        // scene alone.
        DestroyNow(arm);
        RunSteps();
        monster->MoveAngle(30);
        RunSteps();
        monster->freezeRotation = false;
        monster->angularDrag = 0;
        monster->SetAngularVelocity(45);
        RunFor(1);
        // Spinning at 45 for a second from 30 gives 75; a solver still holding the earlier 180
        // would end far from it. Angular drag is zero so that the sum is exact.
        EXPECT_NEAR(monster->Owner()->Angle(), 75, 1);

        monster->SetAngularVelocity(0);
        monster->MoveAngle(-60);
        RunSteps(3);
        monster->SetAngularVelocity(90);
        RunFor(1);
        // Led to -60 and spun at 90 for a second, it ends at 30.
        EXPECT_NEAR(monster->Owner()->Angle(), 30, 1) << "it spins on from where it was led";
        DestroyNow(monster->Owner());
    }
}

}  // namespace
}  // namespace gloam
