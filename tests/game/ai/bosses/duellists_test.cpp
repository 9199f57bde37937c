// What is particular to each champion and each master of a lair.
#include "game/ai/bosses/boss_ai_h_dirt_dung_worm.h"
#include "game/ai/bosses/boss_ai_h_zombie_guardian.h"
#include "game/ai/bosses/boss_ai_m_butcher.h"
#include "game/ai/bosses/boss_ai_m_dark_wizard.h"
#include "game/ai/bosses/boss_ai_m_giant_spider.h"
#include "game/ai/bosses/boss_ai_m_pumpkin_head.h"
#include "game/ai/bosses/boss_test.h"
#include "game/combat/arrow_controller.h"
#include "game/generation/generation.h"
#include "game/world_objects/destroyable_wall.h"
#include "game/world_objects/object_helpers.h"
#include "platform/physics/physics.h"

namespace gloam {
namespace {

// Gives the duels short ways to wait for an animator state, to see whether the hero was hit and to
// reach the members of a particular boss. Face, Visit or FindWorm has to run first, since they
// fill in the boss, body and hero that everything else uses.
class Duellists : public BossTest {
protected:
    template <class T>
    T& As() const {
        // T must be the class of the boss now in the fight, because the result is dereferenced
        // without a check.
        return *boss.As<T>();
    }
    // Compares with full health, so a test that waits for a new hit has to refill the hero first.
    bool HeroIsHurt() const { return hero->HP < hero->HP_max(); }
    // Stops on the very frame in which the state appears, so the lines after it see the boss at
    // that moment. It returns false if the time runs out.
    bool Reaches(std::string_view state, float seconds = 10) {
        return RunUntil([&] { return Plays(state); }, seconds);
    }
    // Counts every projectile in the scene, so callers compare the numbers before and after a
    // throw.
    static int Projectiles() { return Count(Scene::FindComponents<ArrowController>()); }

    // The worm sits in the wall to the left of the hero's starting room.
    void FindWorm() {
        LoadScene("floor_dirtDung");
        RunFrames(3);
        // The base fixture's Meet is private, so the hero, boss and body are set by hand here.
        hero = Game().Player_Mine();
        hero->SetBaseStats(kHeroHealth, 10);
        hero->HP = hero->HP_max();
        // Walks left from the hero until the next cell is no longer floor. The worm gets that last
        // floor cell beside the wall, and the hero is put 1.4 units to its right.
        Vec2i cell = RoundToCell(hero->Position2D());
        while (CurrentGenerator()->Map().IsFloor(cell + Vec2i{-1, 0})) --cell.x;
        boss = Spawn<BossAI>("Hero_DirtDungWorm", cell.ToVec2());
        body = boss->GetComponent<Mob>();
        hero->Owner()->SetPosition(cell.ToVec2() + Vec2(1.4f, 0));
        RunFrames(3);
    }
};

TEST_F(Duellists, GoOnWithoutATargetInTheMiddleOfAnyMove) {
    for (const char* kind : {"MiniBoss_BUTCHER", "MiniBoss_DARK_WIZARD", "MiniBoss_GIANT_SPIDER", "Hero_JackKiller",
                             "Hero_JackHunter", "Hero_SkeletonGiant", "Hero_ZombieGuardian", "ChainedOne"}) {
        SCOPED_TRACE(kind);
        Face(kind);
        // Low health brings the moves of the later phases into play as well.
        SetHealth(0.3f);
        for (int round = 0; round < 12; ++round) {
            RunFor(3);
            // Tries to catch the boss in the middle of a move. The result is ignored: if no move
            // comes within 6 seconds, the hero vanishes anyway.
            RunUntil([&] { return boss->staing == 0; }, 6);
            hero->Owner()->SetActive(false);
            RunFor(2);
            hero->Owner()->SetActive(true);
        }
        DestroyNow(hero->Owner());
        // With the target gone for good, the boss must still finish his move and come back to this
        // state instead of hanging in it.
        EXPECT_TRUE(RunUntil([&] { return boss->staing == 1; }, 10));
    }
}

TEST_F(Duellists, ChampionsLeaveTheCameraAndTheFloorAlone) {
    Face("Hero_Butcher");
    SetHealth(0.2f);
    // Waits for a hit, so that the champion has really fought at a fifth of his health before the
    // second phase is ruled out.
    EXPECT_TRUE(RunUntil([&] { return HeroIsHurt(); }, 20));
    EXPECT_FALSE(As<BossAI_M_Butcher>().secondPhase);
    // Spawned just before the kill, to show that a champion's death does not take the other
    // monsters with him.
    const Ref<Mob> bystander = SpawnMonster();
    Slay();
    EXPECT_TRUE(bystander->alive);
}

TEST_F(Duellists, TheChainedOneShootsAndStrikesFromHisPlace) {
    Face("ChainedOne");
    // One distance calls for a shot, the other for a blow at close quarters.
    for (const float distance : {4.f, 1.3f}) {
        hero->Owner()->SetPosition(kCentre + Vec2(distance, 0));
        RunFor(1);
        // The second before this lets an attack begun at the old distance land, and the refill
        // keeps it from counting.
        hero->HP = hero->HP_max();
        EXPECT_TRUE(RunUntil([&] { return HeroIsHurt(); }, 10)) << distance;
    }
    EXPECT_EQ(boss->Position2D(), kCentre);
}

TEST_F(Duellists, TheWormComesOutForPreyAndIsExposedWithItsWall) {
    FindWorm();
    auto& worm = As<BossAI_H_DirtDungWorm>();
    ASSERT_TRUE(worm.destoryableWallGo);
    ASSERT_TRUE(Reaches("Emerge", 1));
    const Vec2 home = boss->Position2D();
    // The distance decides the attack: 1.4 allows a bite or a thrash, 2.1 a lunge and 2.8 a spit.
    // The hero is put back at that distance on every frame, so neither a push nor a drag can
    // change the choice.
    for (const auto& [distance, state] : {std::pair{1.4f, "Bite"}, {1.4f, "Thrash"}, {2.1f, "Lunge"}, {2.8f, "Spit"}}) {
        EXPECT_TRUE(
            Missed({state}, 30, [&, gap = distance] { hero->Owner()->SetPosition(home + Vec2(gap, 0)); }).empty())
            << state;
        // The state has only just begun, so the hit must follow within 1.6 seconds of the refill.
        hero->HP = hero->HP_max();
        EXPECT_TRUE(RunUntil([&] { return HeroIsHurt(); }, 1.6f)) << state;
    }

    hero->Owner()->SetActive(false);
    EXPECT_TRUE(Reaches("Hidden"));
    EXPECT_FALSE(boss->GetComponent<CircleCollider>()->Enabled());

    // The hero is still inactive, so the loss of half the health can only come from the broken
    // wall.
    const float health = body->HP;
    Destroy(worm.destoryableWallGo);
    RunFor(1);
    EXPECT_NEAR(body->HP, health / 2, 0.1f);
    EXPECT_EQ(body->Armor, 0);
    EXPECT_TRUE(Plays("Limp"));
    EXPECT_FALSE(worm.wormHoleGo);
}

TEST_F(Duellists, TheGuardiansSpearDragsItsVictimInForABlow) {
    Face("Hero_ZombieGuardian");
    // Stops the guardian from choosing attacks himself, so only the one triggered below plays.
    boss->nextAttack = kInfinity;
    hero->Owner()->SetPosition(kCentre + Vec2(5.5f, 0));
    boss->anim->SetTrigger("AttackThrowSpear");
    ASSERT_TRUE(Reaches("Catch"));
    // The hero started 5.5 units away, so being this close to the spear shows that it caught him.
    EXPECT_LT(Distance(hero->Position(), As<BossAI_H_ZombieGuardian>().realSpearTransform->Position()), 2.3f);
    // The sweep has to follow almost at once, while the victim is still within reach.
    EXPECT_TRUE(Reaches("Sweep", 0.5f));
    EXPECT_FALSE(As<BossAI_H_ZombieGuardian>().throwedSpear);
}

TEST_F(Duellists, TheGuardianSetsHisAlliesOnHisTarget) {
    Face("Hero_ZombieGuardian");
    const Ref<Mob> ally = Spawn<Mob>("Zombie", kCentre - Vec2(3, 0));
    ASSERT_TRUE(Reaches("Rally"));
    RunFor(1.2f);
    EXPECT_EQ(ally->buffsList.size(), 1u);
    EXPECT_EQ(ally->GetComponent<AIController>()->_target, hero->Owner());

    // With no buffs left to hand out, the call must do nothing: the ally keeps the one it has and
    // gets no second.
    boss->MagicBuffsList.clear();
    As<BossAI_H_ZombieGuardian>().BuffFriends();
    EXPECT_EQ(ally->buffsList.size(), 1u);
}

TEST_F(Duellists, TheButcherThrowsMoreKnivesAsHeWeakens) {
    Face("MiniBoss_BUTCHER");
    // The values lie close around the two thresholds: one is between 0.73 and 0.71, the other
    // between 0.46 and 0.44. Between them the number stays at 5.
    for (const auto& [health, knives] : {std::pair{0.73f, 3}, {0.71f, 5}, {0.46f, 5}, {0.44f, 7}}) {
        const int before = Projectiles();
        SetHealth(health);
        // The throw is called directly and counted without running a frame, so no knife can hit
        // something and vanish first.
        As<BossAI_M_Butcher>().ArchEvent_3();
        EXPECT_EQ(Projectiles() - before, knives);
    }
}

TEST_F(Duellists, TheButchersRunEndsAtAnObstacle) {
    Face("MiniBoss_BUTCHER");
    boss->nextAttack = kInfinity;
    ASSERT_TRUE(Reaches("Walk"));
    // The boss has already walked towards the hero, so the block is placed from where he is now.
    Spawn<Collider>("lair_block", boss->Position2D() + Vec2(4.5f, 0));
    // Without the hero in the way, the block is what ends the run.
    hero->Owner()->SetActive(false);
    boss->anim->SetTrigger("attackRun");
    EXPECT_TRUE(Reaches("Crash", 3));
}

TEST_F(Duellists, TheWizardBringsDownAPairOfObelisksAtEachThreshold) {
    Visit("_miniBoss_DARK_WIZ");
    // 0.81 is still above the first threshold, so all six obelisks stand. The drop to 0.5 passes
    // two thresholds and costs two pairs, leaving 2; 0.39 takes the last pair, and 0.1 finds
    // nothing more to bring down.
    for (const auto& [health, left] : {std::pair{0.81f, 6}, {0.5f, 2}, {0.39f, 0}, {0.1f, 0}}) {
        // The condition is false on every frame, so this runs for the full 20 seconds and keeps
        // both healths fixed meanwhile.
        RunUntil([&, share = health] { return SetHealth(share), hero->HP = hero->HP_max(), false; }, 20);
        EXPECT_EQ(Count(Scene::FindComponents<DestroyableWall>()), left) << health;
    }
    EXPECT_EQ(As<BossAI_M_DarkWizard>().stateCounter, 3);
}

TEST_F(Duellists, TheWizardsShieldTakesFiveHitsOrThreeStrongOnes) {
    Face("MiniBoss_DARK_WIZARD");
    for (const auto& [strong, needed] : {std::pair{false, 5}, {true, 3}}) {
        As<BossAI_M_DarkWizard>().Event_EnableShield();
        int hits = 0;
        // Each hit deals 1 damage, strong or not, so the kind of hit makes the difference. The cap
        // of 10 turns a shield that never falls into a failure instead of an endless loop.
        for (; boss->IsMagicShieldUp() && hits < 10; ++hits) body->SetDamage({.dmg = 1, .strAttack = strong});
        EXPECT_EQ(hits, needed);
    }
}

TEST_F(Duellists, TheWizardStaysWhenNoPointIsFarEnough) {
    Face("MiniBoss_DARK_WIZARD");
    // Neither entry will do: one is the wizard's own place, at distance 0, and the other is empty.
    As<BossAI_M_DarkWizard>().teleportationPoints = {boss->Owner(), {}};
    As<BossAI_M_DarkWizard>().RandomTeleportation();
    RunFor(0.5f);
    EXPECT_EQ(boss->Position2D(), kCentre);
}

TEST_F(Duellists, TheSpiderDropsOnHerPreyAndWalksAgain) {
    Visit("_miniBoss_GIANT_SPIDER");
    SetHealth(0.6f);
    ASSERT_TRUE(Reaches("Hidden", 30));
    // The higher armor belongs to the time she spends out of sight.
    EXPECT_EQ(body->Armor, 125);
    ASSERT_TRUE(Reaches("Fall"));
    EXPECT_LT(Distance(boss->Position(), hero->Position()), 0.1f);
    // Refilled before the landing does its harm, so the check below sees the damage of the fall
    // alone.
    hero->HP = hero->HP_max();
    ASSERT_TRUE(Reaches("Walk"));
    EXPECT_TRUE(HeroIsHurt());
    // The drop must leave nothing switched off: she needs her body, her collider and her freedom
    // to move to go on fighting.
    EXPECT_TRUE(boss->rigid->IsDynamic());
    EXPECT_TRUE(boss->GetComponent<CircleCollider>()->Enabled());
    EXPECT_TRUE(boss->canMove);
}

TEST_F(Duellists, TheSpidersDashesCarryHerToThePointsThatSheChecks) {
    Face("MiniBoss_GIANT_SPIDER");
    ASSERT_TRUE(Reaches("Walk"));
    hero->Owner()->SetActive(false);
    // With her brain off and no hero about, only the triggered dash moves her.
    boss->SetEnabled(false);
    // At angle 0 she faces down, so her left is +x and her back is +y.
    for (const auto& [dash, way] :
         {std::pair{"dush_left", Vec2(1, 0)}, {"dush_right", {-1, 0}}, {"dush_back", {0, 1}}}) {
        boss->speed_move = 0;
        boss->MoveTo(kCentre);
        // She starts 1 unit before the centre and must end about 3.2 beyond it, a dash of 4.2
        // units: to the left, from x = -1 to x = 3.2.
        boss->Owner()->SetPosition(kCentre - way);
        boss->Owner()->SetAngle(0);
        boss->anim->SetTrigger(dash);
        RunFor(1);
        EXPECT_LT(Distance(boss->Position(), kCentre + way * 3.2f), 0.3f) << dash;
        ASSERT_TRUE(Reaches("Walk"));
    }
}

TEST_F(Duellists, ThePumpkinHeadChangesHisNameAndHisPumpkinsFightForHim) {
    Visit("_miniBoss_JACK_Hunter");
    auto& jack = As<BossAI_M_PumpkinHead>();
    EXPECT_FALSE(jack.FightStarted);
    SetHealth(0.3f);
    ASSERT_TRUE(Reaches("Change"));
    EXPECT_EQ(body->creatureLocalizedName.Text(), "Pumpkin Head the Hunter");

    while (jack.pumpkins.empty()) jack.SpawnPumpkins();
    const Ref<AIController> pumpkin = jack.pumpkins.front();
    // Keeps the pumpkin alive on its way, so that the wait tests whether it follows the hero and
    // not whether it survives.
    pumpkin->_creature->Immortal = true;
    EXPECT_TRUE(RunUntil([&] { return Distance(pumpkin->Position(), hero->Position()) < 1.5f; }, 15));
    pumpkin->_creature->Immortal = false;
    EXPECT_EQ(pumpkin->_target, hero->Owner());
}

}  // namespace
}  // namespace gloam
