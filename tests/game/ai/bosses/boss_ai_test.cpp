/*
 * These tests cover what bosses have in common: growth and level, staggering, the choice of a
 * target, turning, blows and breakable parts. The growth and name tests call static functions and
 * need no scene. The others share a fixture whose constructor puts an idle boss at the centre with
 * the hero in front of him, and then call the boss's methods directly instead of waiting for him
 * to act. Tests of the starting values store their settings first and then call Initialize, which
 * reads them.
 */
#include "boss_test.h"

#include "game/ai/bosses/body_part_get_damage.h"
#include "game/world_objects/container.h"
#include "game/world_objects/trap_spikes_trigger.h"

namespace gloam {
namespace {

// A boss who does nothing by himself, facing +x, with a tail that is hit separately.
class BossBaseTest : public BossTest {
public:
    // The hugely negative chance rules out critical hits, which would upset the exact numbers.
    // Face comes last because it spawns the template added just before it.
    BossBaseTest() {
        Prefs::SetInt("bld_critChance", -1000);
        AddContent(R"(
template idle_boss:
  base: boss
  with: {id: Troll}
  NetEntity: remove
  CreatureNetworkController: remove
  Mob: {mobPriority: miniBoss, hpMax: 1400, attackDamage: 10, attackDistance: 1, attackRange: 1}
  BossAI: {dmg_limit: 35, damageZones: [./Zone]}
  children:
    Zone: {TrapSpikesTrigger: {damage: 10}}
    Tail: {layer: BodyParts, CircleCollider: {trigger: true}, BodyPartGetDamage: {parentAI: ..}}
)");
        Face("idle_boss");
    }

    // The boss stands at the centre facing +x, so a positive x is in front of him and a negative
    // one behind.
    void PutHero(Vec2 offset) const { hero->Owner()->SetPosition(kCentre + offset); }
};

TEST(BossLevel, GrowthFollowsTheBands) {
    // Each band adds its own step per level. Ordinary damage gains 0.6 a level up to 15, then 0.45
    // up to 30 and 0.2 up to 60: 9 + 6.75 + 6 = 21.75. It stands still from 60 to 70 and gains 0.4
    // a level after that. A level below 1 counts as 1, so -3 gives 0.6. Champions grow more
    // slowly, at 0.5 a level up to 15.
    const struct {
        int level;
        bool champion;
        float damage, health;
    } kRows[] = {{-3, false, 0.6f, 0.0714f},   {15, false, 9, 1.0714f},      {30, false, 15.75f, 1.7532f},
                 {60, false, 21.75f, 3.2532f}, {70, false, 21.75f, 3.2532f}, {80, false, 25.75f, 3.9199f},
                 {15, true, 7.5f, 0.9375f},    {30, true, 13.5f, 1.4732f},   {40, true, 15, 1.7435f}};
    for (const auto& row : kRows) {
        EXPECT_NEAR(BossAI::GrowthAt(row.level, row.champion).damage, row.damage, 1e-3) << row.level;
        EXPECT_NEAR(BossAI::GrowthAt(row.level, row.champion).health, row.health, 1e-3) << row.level;
    }
}

TEST(BossLevel, IsRomanUpToThirty) {
    // The suffix brings its own leading space, so it can be appended to a name as it is; levels 0
    // and 1 add nothing.
    const std::map<int, std::string> kSuffixes{{0, ""},      {1, ""},      {2, " II"}, {9, " IX"},
                                               {14, " XIV"}, {30, " XXX"}, {31, " 31"}};
    for (const auto& [level, suffix] : kSuffixes) EXPECT_EQ(BossAI::LvlStr(level), suffix);
}

TEST_F(BossBaseTest, TakesItsLevelFromDepthAndHero) {
    Prefs::SetInt("curDeep", 10);
    Prefs::SetInt("realLvl_0", 40);
    hero->lvl = 120;
    const Ref<Container> chest = Spawn<Container>("Chest1", {3, 3});
    chest->price = 100;
    // The empty entry comes first to show that a gap in the list does not keep the chest behind it
    // from gaining value.
    boss->ActiveOnDeath = {{}, chest->Owner()};
    boss->Initialize();

    EXPECT_EQ(body->lvl, 4 + 2);
    EXPECT_EQ(Game().curBossLvl, 6);
    // Growth at level 6 is added to the base: 1400 * (1 + 6 / 14) = 2000 health, and 10 * (1 + 0.6
    // * 6) = 46 damage.
    EXPECT_NEAR(body->HP, 2000, 0.01);
    EXPECT_NEAR(body->attackDamage, 46, 0.01);
    EXPECT_NEAR(boss->damageZones[0]->damage, 25.2f, 0.01);
    EXPECT_NEAR(chest->price, 190, 0.01);
}

TEST_F(BossBaseTest, TheTowerSetsTheLevelAndHalvesTheRewards) {
    Prefs::SetInt("ObsidianTowerMode", 1);
    Prefs::SetInt("towerBossLvlCounter", 7);
    // A hero of this level would show in the result if the tower's counter did not replace the
    // usual calculation.
    hero->lvl = 300;
    const int experience = body->XP_price;
    boss->Initialize();
    EXPECT_EQ(body->lvl, 7);
    EXPECT_EQ(body->XP_price, experience / 2);
}

TEST_F(BossBaseTest, StaggersOnlyWhileFacingItsTargetAndEverLessEasily) {
    // Facing is judged against the target, so the boss needs one before the first hit.
    boss->CheckOtherTargets();
    PutHero({-2, 0});
    EXPECT_FALSE(boss->AddDamageLimitValue(40));
    PutHero({2, 0});
    boss->hyperArmor = true;
    EXPECT_FALSE(boss->AddDamageLimitValue(40));
    boss->hyperArmor = false;
    // Damage that could not stagger him was still counted: 40 + 40 is past the limit of 35, so
    // adding nothing is enough once he faces the hero without hyper armor.
    EXPECT_TRUE(boss->AddDamageLimitValue(0));
    // The next stagger takes more. 52 falls short and another 0.5 suffices, which fits a fresh
    // count against 35 * 1.5 = 52.5.
    EXPECT_FALSE(boss->AddDamageLimitValue(52));
    EXPECT_TRUE(boss->AddDamageLimitValue(0.5f));
}

TEST_F(BossBaseTest, TurnsToTheNearestEnemyAndBackToTheHero) {
    // At 2 units the pet starts out nearer than the hero at 3.
    const Ref<Mob> pet = Spawn<Mob>("Pet_Skeleton", kCentre + Vec2(0, 2));
    RunFor(1);
    boss->CheckOtherTargets();
    EXPECT_EQ(boss->_target, pet->Owner());
    DestroyNow(pet->Owner());
    boss->CheckOtherTargets();
    EXPECT_EQ(boss->_target, hero->Owner());
}

TEST_F(BossBaseTest, TurnsAnySideToAPoint) {
    using enum GlobalDirection;
    // The point lies straight up. Angles run counter-clockwise, so the right side points there
    // after a turn of 90 degrees.
    for (const auto& [side, angle] : std::map<GlobalDirection, float>{{Up, 0}, {Right, 90}, {Down, 180}, {Left, 270}}) {
        boss->RotateToPoint(kCentre + Vec2(0, 5), side, false, false);
        EXPECT_NEAR(DeltaAngle(boss->Owner()->Angle(), angle), 0, 0.01);
    }
}

TEST_F(BossBaseTest, AFrontalBlowReachesContainersAndSparesWhatIsBehind) {
    const Ref<Container> chest = Spawn<Container>("Chest4", kCentre + Vec2(1.2f, 0));
    const float sturdiness = chest->hp;
    PutHero({-1, 0});
    boss->DamageFront(2);
    EXPECT_EQ(chest->hp, sturdiness - 2);
    EXPECT_EQ(hero->HP, hero->HP_max());
    // The hero has not moved: the frontal blow missed him because of his side, not his distance,
    // while the push reaches all round.
    boss->PushEveryone(2, 1, 5);
    EXPECT_LT(hero->HP, hero->HP_max());
}

TEST_F(BossBaseTest, APartBreaksAtTheFourthSpacedHit) {
    const Ref<BodyPartGetDamage> tail = boss->GetComponentInChildren<BodyPartGetDamage>();
    for (int hit = 1; hit <= 4; ++hit) {
        tail->SetDamage(15, hero->ctrl);
        const float health = body->HP;
        tail->SetDamage(15, hero->ctrl);
        EXPECT_EQ(body->HP, health) << "a hit that follows at once is ignored";
        // The count runs 1, 2, 3 and returns to 0 as the part breaks, which also refills its
        // health.
        EXPECT_EQ(tail->_curAttacks, hit % 4);
        // Lets the short pause after a hit pass, so that the next round's first hit counts.
        RunFor(0.2f);
    }
    EXPECT_EQ(tail->_curHP, tail->partHP);
    EXPECT_LT(body->HP, body->HP_max());

    PutHero({4, 0});
    Ref<Creature> struck;
    EXPECT_TRUE(tail->SetDamageFromArrow(15, hero->ctrl, struck));
    EXPECT_EQ(struck, body);
    EXPECT_EQ(tail->_curHP, tail->partHP) << "a shot from afar leaves the part whole";
}

TEST_F(BossBaseTest, IsForgottenWithItsFloor) {
    // The constructor has already entered a floor and spawned the boss there; entering anew must
    // drop the static reference to him.
    Enter();
    EXPECT_FALSE(BossAI::InstanceOnFloor);
}

}  // namespace
}  // namespace gloam
