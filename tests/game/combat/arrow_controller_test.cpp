/*
 * Fires projectiles from the middle of the room at motionless dummies and measures the wounds they
 * leave. Shoot fixes the damage at 100 without critical hits, so a wound reads directly as a
 * percentage of the shot. Most tests also check the projectile's end: its reference turns false
 * once it is destroyed. The shield tests add a thrower, who has to get the shield back or may
 * vanish before it returns.
 */
#include "game/combat/combat_test.h"
#include "game/net_schema/net_templates.h"
#include "game/world_objects/poison_trigger.h"
#include "platform/render/sprite_renderer.h"

namespace gloam {
namespace {

// Sourceless shots, so that neither angle nor range changes their damage.
class ArrowTest : public CombatTest {
protected:
    ArrowTest() { Pose(CharacterClasses::WARRIOR); }

    // Damage and critical chance are overwritten whatever the caller passes, while a direction
    // left at zero becomes a shot to the right. The shot begins where the hero stands.
    Ref<ArrowController> Shoot(std::string_view projectile, Shot shot) {
        const auto arrow = Spawn<ArrowController>(projectile, kCentre);
        if (shot.direction == Vec2{}) shot.direction = {1, 0};
        shot.dmg = 100;
        shot.criticalChance = 0;
        arrow->Init(shot);
        return arrow;
    }
};

// Each body passed leaves 0.8 of the damage: 100, 80, 64. The third is the last allowed, so the
// arrow hangs on its figure and the fourth stays whole. It must also disappear in time, or spent
// arrows would pile up on the bodies.
TEST_F(ArrowTest, PassesThroughWithFadingDamageAndSticksInTheLast) {
    const std::array row{Dummy({1, 0}), Dummy({2, 0}), Dummy({3, 0}), Dummy({4, 0})};
    const auto arrow = Shoot("Arrow", {.maxTargets = 3});
    RunFor(1);
    const std::array wounds{100.f, 80.f, 64.f, 0.f};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(Wounds(row[i]), wounds[i], 0.01f);
    EXPECT_EQ(arrow->Owner()->Parent(), row[2]->Figure());
    EXPECT_EQ(hero->HP, 100);
    RunFor(10);
    EXPECT_FALSE(arrow);
}

// Both dummies stand at the same distance, so one physics step can report two contacts. A sum of
// 100 proves that the second contact was ignored.
TEST_F(ArrowTest, EndsAtTheFirstOfTwoThatItMeetsInOneStep) {
    for (const char* kind : {"Arrow", "Fireball"}) {
        const auto left = Dummy({2, 0.1f}), right = Dummy({2, -0.1f});
        Shoot(kind, {});
        RunFor(0.5f);
        EXPECT_NEAR(Wounds(left) + Wounds(right), 100, 0.01f) << kind;
        for (const auto& dummy : {left, right}) DestroyNow(dummy->Owner());
    }
}

TEST_F(ArrowTest, ScattersItsCloudsOnTheOpenSideOfAWall) {
    Shoot("PoisonArrowBig", {.direction = {-1, 0}});
    RunFor(2.5f);
    const auto clouds = Scene::FindComponents<PoisonOnStay>();
    EXPECT_EQ(Count(clouds), 2);
    // A cloud behind the wall could not be seen from the hero, so a clear line to him shows that
    // it lies on the open side.
    for (const auto& cloud : clouds) EXPECT_FALSE(body->ObstacleToTarget(cloud->Position2D(), false));
}

// Both neighbours are less than 2 from the first target, at 1.2 and 1.8, so the order of distance
// decides who is hit.
TEST_F(ArrowTest, JumpsToTheNearestUntilItsJumpsAreSpent) {
    const auto first = Dummy({2, 0}), near = Dummy({2, 1.2f}), far = Dummy({2, -1.8f});
    const auto ball = Shoot("LightBall", {.maxTargets = 3, .explRadius = 2, .maxNeighbours = 2});
    RunFor(1);
    EXPECT_NEAR(Wounds(first), 100, 0.01f);
    EXPECT_NEAR(Wounds(near), 64, 0.01f);
    EXPECT_EQ(Wounds(far), 0);
    EXPECT_FALSE(ball);
}

// Two shots go opposite ways so that the blasts don't mix. Beside a struck creature the splash is
// 50, but when a wall stops the ball nobody has taken the direct hit, and the one nearby takes the
// full 100.
TEST_F(ArrowTest, ExplosionSplashesHalfBesideACreatureAndAllAtAWall) {
    const auto struck = Dummy({2, 0}), bystander = Dummy({2, 1}), byTheWall = Dummy({-8, 1});
    Shoot("Fireball", {.explRadius = 1.5f});
    Shoot("Fireball", {.direction = {-1, 0}, .explRadius = 1.5f});
    RunFor(1.5f);
    EXPECT_NEAR(Wounds(struck), 100, 0.01f);
    EXPECT_NEAR(Wounds(bystander), 50, 0.01f);
    EXPECT_NEAR(Wounds(byTheWall), 100, 0.01f);
    EXPECT_EQ(Projectiles(), 0);
}

TEST_F(ArrowTest, SoulDartsAtAnEnemyBesideItsPath) {
    const auto enemy = Dummy({3, 1});
    Shoot("NecroSoul", {});
    RunFor(1.5f);
    EXPECT_NEAR(Wounds(enemy), 100, 0.01f);
}

TEST_F(ArrowTest, AMissEnds) {
    const auto arrow = Shoot("Arrow", {});
    // Moved far from anything it could hit, so that its flight time alone can end it.
    arrow->Owner()->SetPosition({40, 40});
    RunFor(ArrowController::kFlightSeconds + 0.2f);
    EXPECT_FALSE(arrow);
}

TEST_F(ArrowTest, ShieldComesBackFromAWallAndFromOblivion) {
    for (const bool lost : {false, true}) {
        body->ThrowShield();
        RunFor(0.2f);
        EXPECT_FALSE(body->HasShieldToThrow());
        EXPECT_EQ(hero->LeftHandSprite->color.a, 0);
        // Destroys the shield in flight, so that it can never come back by itself; the hero must
        // still get it again, or he could not throw any more.
        if (lost) Destroy(body->shieldThrowTemp->Owner());
        RunFor(2);
        EXPECT_TRUE(body->HasShieldToThrow());
        EXPECT_EQ(hero->LeftHandSprite->color.a, 1);
        EXPECT_EQ(Projectiles(), 0);
    }
}

TEST_F(ArrowTest, ShieldWhoseThrowerIsGoneEnds) {
    for (const float goneAfter : {0.1f, 0.9f}) {  // on the way out, and on the way back
        const auto thrower = Dummy({0, 2});
        const auto shield = Shoot("ShieldThrow", {.source = thrower->ctrl});
        RunFor(goneAfter);
        Destroy(thrower->Owner());
        RunFor(1);
        EXPECT_FALSE(shield);
    }
}

// Walks the names of the network templates and takes those that carry an arrow controller, so a
// new projectile is covered without a change here.
TEST_F(ArrowTest, EveryProjectileHitsAndEnds) {
    int flown = 0;
    for (const std::string_view name : NetTemplates().Names()) {
        const Ref<SceneObject> pattern = Content::Template(name);
        if (!pattern || !pattern->GetComponent<ArrowController>()) continue;
        ++flown;
        const auto dummy = Dummy({2, 0});
        const auto arrow = Shoot(name, {.source = body});
        RunFor(1);
        EXPECT_GT(Wounds(dummy), 0) << name;
        Destroy(dummy->Owner());
        // Some projectiles are switched off instead of destroyed, so either counts as an end.
        EXPECT_TRUE(RunUntil([&] { return !arrow || !arrow->Owner()->ActiveSelf(); }, 12)) << name;
        RunFrames();
    }
    // Guards against a loop that skips everything and passes without a shot.
    EXPECT_GE(flown, 37);
}

}  // namespace
}  // namespace gloam
