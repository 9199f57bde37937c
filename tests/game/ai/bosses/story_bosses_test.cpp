/*
 * Plays the fights with the slime, the ghost and the paladin in their own scenes. `Fight` loads
 * the scene and waits until the intro is over, after which a test steers the boss by holding its
 * health, by pinning it and the hero with `Keep`, or by writing its timers and chances directly.
 * `Missed` then tells which of the wanted animator states did not appear in the given time. The
 * tests over `EveryStoryBoss` check what the three have in common, one `Story` row each, and the
 * rest check one boss's own moves. Progress lives in `Prefs`, which a test fills before it enters
 * the scene and reads after the kill.
 */
#include "boss_test.h"

#include "game/ai/bosses/body_part_get_damage.h"
#include "game/ai/bosses/boss_ai_ghost.h"
#include "game/ai/bosses/boss_ai_paladin.h"
#include "game/ai/bosses/boss_ai_slime.h"
#include "game/items/item_drop.h"
#include "game/player/camera_controller.h"
#include "game/player/player_input_manager.h"
#include "game/world_objects/poison_trigger.h"
#include "game/world_objects/uo_door.h"
#include "platform/physics/collider.h"
#include "platform/widgets/widgets.h"

namespace gloam {
namespace {

constexpr auto kSlime = "floor_catacombsBoss";
constexpr auto kGhost = "floor_prisonBoss";
constexpr auto kPaladin = "floor_waterDungBoss";

class StoryBossTest : public BossTest {
public:
    // Returns once the fight has started, the hero may move again and the boss stands in "Idle",
    // so tests begin from a known state. A fatal assertion in a helper leaves only the helper:
    // when the wait fails, the calling test is marked as failed but still runs on.
    void Fight(std::string_view scene) {
        Visit(scene);
        hero->Owner()->SetPosition(boss->Position2D() - Vec2(0, 4.5f));
        ASSERT_TRUE(RunUntil([&] { return boss->FightStarted && hero->ctrl->staing == 1 && Plays("Idle"); }));
    }

    // Holds the boss in the middle of the arena, and the hero at that distance and angle from where he faces.
    void Keep(float distance, float angle = 0) const {
        // Tests pass this to `Missed` as the step to repeat, which undoes every move the two make.
        // The angle is in degrees from the boss's `Right()`, the way he faces, so 0 is straight
        // ahead and 120 is behind his flank.
        boss->Owner()->SetPosition(Scene::Find("Emblem")->Position());
        hero->Owner()->SetPosition(boss->Position2D() + boss->Owner()->Right().Rotated(angle) * distance);
    }
    static bool ShowsPanel() { return PlayerInputManager::Instance->bossHp1->Owner()->ActiveInHierarchy(); }
    static bool IsLocked(std::string_view door) { return Scene::Find(door)->GetComponent<UO_Door>()->needKey; }
};

// `counter` is the key in `Prefs` under which the boss's next level is kept, and `unlocks` are the
// keys that a victory sets to 1.
struct Story {
    const char* scene;
    const char* counter;
    std::vector<const char*> unlocks;
};
void PrintTo(const Story& story, std::ostream* out) {
    *out << story.scene;
}
class EveryStoryBoss : public StoryBossTest, public testing::WithParamInterface<Story> {};
INSTANTIATE_TEST_SUITE_P(, EveryStoryBoss,
                         testing::Values(Story{kSlime, "SlimeBoss", {"prison"}},
                                         Story{kGhost, "GhostBoss", {"tombEndless", "waterDung"}},
                                         Story{kPaladin, "PaladinBoss", {"waterDung", "ruins"}}));

TEST_P(EveryStoryBoss, HurtsStaggersAndDiesToOpenTheWay) {
    Fight(GetParam().scene);
    EXPECT_TRUE(ShowsPanel());
    EXPECT_TRUE(IsLocked("Exit"));
    EXPECT_TRUE(RunUntil([&] { return hero->HP < hero->HP_max() - 3; }, 20));
    // The boss is healed to full and struck for 2 on every tick, so the blows add up towards a
    // stagger but cannot kill it.
    EXPECT_EQ(Missed({"Stagger"}, 20,
                     [&] {
                         SetHealth(1);
                         body->SetDamage({.dmg = 2, .source = hero->ctrl});
                     }),
              std::set<std::string>());

    Slay();
    // The death is reported a second time on purpose. The counter must still read 2 below, so a
    // repeated call may not count the victory again.
    boss->OnDeath();
    RunFor(3);
    EXPECT_FALSE(ShowsPanel());
    EXPECT_FALSE(IsLocked("Exit"));
    EXPECT_FALSE(CameraController::Instance->overrideTarget);
    EXPECT_FALSE(Scene::FindComponents<ItemDrop>().empty());
    EXPECT_GT(hero->Player()->GetScore(), 0);
    EXPECT_EQ(Prefs::GetInt(GetParam().counter), 2);
    for (const char* key : GetParam().unlocks) EXPECT_EQ(Prefs::GetInt(key), 1) << key;
}

// The values of the first meeting are copied out before the second `Fight`, which loads the scene
// anew and with it another body.
TEST_P(EveryStoryBoss, ReturnsStrongerUpToLevelThirty) {
    Fight(GetParam().scene);
    const float health = body->HP, damage = body->attackDamage;
    const int level = body->lvl;
    Prefs::SetInt(GetParam().counter, 30);
    Fight(GetParam().scene);
    EXPECT_GT(body->HP, 5 * health);
    // Each level adds 2 to the damage. A boss first met at level 0, as the ghost is, has 2 * (30 -
    // 0) = 60 more at level 30.
    EXPECT_EQ(body->attackDamage, damage + 2 * (30 - level));
    EXPECT_TRUE(boss->textName->Text().ends_with(" XXX"));
    Slay();
    // Thirty is the ceiling: a victory at that level leaves the counter where it was.
    EXPECT_EQ(Prefs::GetInt(GetParam().counter), 30);
}

// In the tower the level comes from the tower's own counter, here 4. The keys of the story are
// tested with `HasKey`, because they must not be written at all, not even with a zero.
TEST_P(EveryStoryBoss, UnlocksNothingInTheTower) {
    Prefs::SetInt("ObsidianTowerMode", 1);
    Prefs::SetInt("towerBossLvlCounter", 4);
    Fight(GetParam().scene);
    EXPECT_EQ(body->lvl, 4);
    Slay();
    EXPECT_FALSE(IsLocked("Exit"));
    EXPECT_FALSE(Prefs::HasKey(GetParam().counter));
    for (const char* key : GetParam().unlocks) EXPECT_FALSE(Prefs::HasKey(key)) << key;
}

TEST_P(EveryStoryBoss, GoesOnWhenItsTargetDiesOrVanishesInMidAttack) {
    Fight(GetParam().scene);
    SetHealth(0.3f);
    // The pet stands 1 away and the hero 4.5, so the boss turns to the pet first. It is immortal
    // so that it lasts until the test removes it in the middle of an attack, which is when
    // `staing` is 0.
    const Ref<Mob> pet = Spawn<Mob>("Pet_Skeleton", boss->Position2D() + Vec2(0, -1));
    pet->Immortal = true;
    ASSERT_TRUE(RunUntil([&] { return boss->_target == pet->Owner() && boss->staing == 0; }));
    DestroyNow(pet->Owner());
    // Having lost the pet, the boss must both choose the hero and get its legs back. Then the hero
    // vanishes in mid attack as well, and after 25 seconds no target may be left.
    ASSERT_TRUE(RunUntil([&] { return boss->_target == hero->Owner() && boss->staing == 1; }));
    ASSERT_TRUE(RunUntil([&] { return boss->staing == 0; }, 20));
    DestroyNow(hero->Owner());
    RunFor(25);
    EXPECT_FALSE(boss->_target);
}

// Does not use `Fight`, which would wait until the intro is over. During the intro the hero's
// `staing` is 0, and the kill has to give it back within two frames.
TEST_P(EveryStoryBoss, FreesTheHeroWhenKilledDuringTheIntro) {
    Visit(GetParam().scene);
    hero->Owner()->SetPosition(boss->Position2D() - Vec2(0, 4.5f));
    ASSERT_TRUE(RunUntil([&] { return hero->ctrl->staing == 0; }));
    Slay();
    RunFrames(2);
    EXPECT_EQ(hero->ctrl->staing, 1);
}

TEST_F(StoryBossTest, TheSlimesVolleyWidensAsItWeakens) {
    Fight(kSlime);
    // No chance of a change of phase, so health alone decides the width of the volley.
    boss.As<BossAI_Slime>()->changePhaseChance = 0;
    // A map goes through its keys in ascending order, so the weakest slime comes first and the
    // numbers of globs run 7, 5, 3, 1.
    for (const auto& [health, globs] : std::map<float, int>{{0.95f, 1}, {0.7f, 3}, {0.2f, 5}, {0.1f, 7}}) {
        SetHealth(health);
        ASSERT_TRUE(Missed({"Volley"}, 10, [&] { Keep(4); }).empty());
        EXPECT_EQ(boss->multiArch, globs);
        RunFor(1.5f);
    }
    EXPECT_TRUE(Missed({"Attack"}, 10, [&] { Keep(1.15f); }).empty());
}

// A hero who stands just outside the ring is spared, and one whose edge reaches into it is struck.
TEST_F(StoryBossTest, TheSlimesRingMarksWhatItsSlamStrikes) {
    Fight(kSlime);
    // With the brain off only the triggered clip acts, and nothing else can strike the hero or
    // move the slime.
    boss->SetEnabled(false);
    const Ref<SceneObject> mark = boss->Owner()->FindDescendant("Mark");
    const float girth = hero->coll->Radius();
    for (const float beyondRing : {-0.1f, 0.1f}) {
        RunFor(2.5f);
        Keep(6);
        hero->HP = hero->HP_max();
        boss->anim->SetTrigger("Attack");
        ASSERT_TRUE(RunUntil([&] { return mark->ActiveInHierarchy(); }, 1));
        RunFor(0.3f);  // past the fade into the clip
        const float ring = mark->WorldScale().x;
        // The scale of the mark is the radius of the ring. With a ring of 2 and a hero of radius
        // 0.3, his centre goes to 2.2, where his edge is 0.1 inside, and then to 2.4, where it is
        // 0.1 outside.
        hero->Owner()->SetPosition(mark->Position2D() + boss->Owner()->Right() * (ring + girth + beyondRing));
        // The mark goes out when the slam comes down; two more frames let the blow reach the
        // hero's health.
        ASSERT_TRUE(RunUntil([&] { return !mark->ActiveInHierarchy(); }, 2));
        RunFrames(2);
        EXPECT_EQ(hero->HP < hero->HP_max(), beyondRing < 0) << "a hero " << beyondRing << " beyond a ring of " << ring;
    }
}

TEST_F(StoryBossTest, TheSlimeChangesPhaseSplitsAndTakesItsPoisonWithIt) {
    using enum BossAI_Slime::BOSS_SLIME_PHASES;
    Fight(kSlime);
    BossAI_Slime& slime = *boss.As<BossAI_Slime>();
    SetHealth(0.65f);
    EXPECT_TRUE(RunUntil([&] { return slime.BossPhase == AGGRESSIVE; }));
    EXPECT_FALSE(slime.spawnersActive);
    // While the spawners are off, a hit must bring forth nothing.
    slime.OnDamage();
    EXPECT_TRUE(slime.spawned.empty());

    SetHealth(0.5f);
    // The change of phase is a matter of chance, hence the long wait. Once it has come, the chance
    // is set to 0 so that the slime stays poisoned for the rest of the test.
    ASSERT_TRUE(RunUntil([&] { return slime.BossPhase == POISONED; }, 200));
    EXPECT_TRUE(slime.spawnersActive);
    slime.changePhaseChance = 0;
    const auto prod = [&] {
        // Waits out the cooldown between spawns first, so that each hit is free to produce one.
        RunFor(slime.spawnCD + 0.1f);
        slime.OnDamage();
    };
    // The hits go on until the number of spawns stands at `maxSpawns`. After one of them is
    // killed, the next hit must fill its place and drop the fallen one from the list, or the dead
    // would count against the limit.
    for (int hit = 0; hit < 6; ++hit) prod();
    ASSERT_EQ(Count(slime.spawned), slime.maxSpawns);
    const Ref<SceneObject> fallen = slime.spawned[0];
    fallen->GetComponent<Mob>()->SetDamage({.dmg = 1000});
    prod();
    EXPECT_EQ(Count(slime.spawned), slime.maxSpawns);
    EXPECT_FALSE(Contains(slime.spawned, fallen));

    EXPECT_FALSE(Scene::FindComponents<PoisonTrigger>().empty());
    Slay();
    RunFrames(2);
    EXPECT_TRUE(Scene::FindComponents<PoisonTrigger>().empty());
    EXPECT_TRUE(Scene::FindComponents<Mob>().empty());
}

TEST_F(StoryBossTest, TheSlimeLeavesItsTrophyOnlyToAHeroWithoutOne) {
    const Shared<SO_Item> prize = Content::Load<SO_Item>("passive_magnet");
    for (const bool owned : {false, true}) {
        Fight("floor_catacombsBoss");
        if (owned) hero->AddItem(prize);
        Slay();
        RunFor(1);
        const Ref<SceneObject> trophy = Scene::Find("WayOn")->Find("Trophy");
        // The trophy must lie there exactly when the hero did not own the item before the kill.
        // Without one there is nothing to pick up, so that round ends here.
        ASSERT_EQ(static_cast<bool>(trophy), !owned);
        if (owned) continue;
        hero->Owner()->SetPosition(trophy->Position());
        EXPECT_TRUE(RunUntil([&] { return hero->InventoryContainsItem(prize); }, 1));
    }
}

TEST_F(StoryBossTest, BlowsWearThePaladinsShieldArm) {
    Visit("floor_waterDungBoss");
    // Starts the boss by hand instead of going through his awakening.
    boss.As<BossAI_Paladin>()->InitBoss();
    ASSERT_TRUE(RunUntil([&] { return Plays("Walk"); }));
    const Ref<BodyPartGetDamage> arm = boss->GetComponentInChildren<BodyPartGetDamage>();
    arm->_curHP = 1;
    // One health and one attack short of the minimum: a single blow settles both at once. The hero
    // stands in front of the paladin and is turned by 180 degrees to face him.
    arm->_curAttacks = arm->minAttacks - 1;
    hero->Owner()->SetPosition(boss->Position2D() + boss->Owner()->Right());
    hero->Owner()->SetAngle(boss->Owner()->Angle() + 180);
    hero->ctrl->AttackEvent(1);
    EXPECT_TRUE(RunUntil([&] { return Plays("Stagger"); }, 1));
}

TEST_F(StoryBossTest, TheGhostWaitsAndThenUsesEverySkill) {
    Fight(kGhost);
    EXPECT_EQ(body->lvl, 0);
    // For the first 9 seconds only "Attack" is expected, so the three skills must come back as
    // missed. The second call gives the ghost 400 seconds to show them all.
    EXPECT_EQ(Missed({"Attack", "Volley", "Orbs", "Burst"}, 9, [] {}),
              (std::set<std::string>{"Volley", "Orbs", "Burst"}));
    EXPECT_TRUE(Missed({"Volley", "Orbs", "Burst"}, 400, [&] { Keep(3.5f); }).empty());
}

TEST_F(StoryBossTest, TheGhostsOrbsCircleHurtAndFade) {
    Fight(kGhost);
    BossAI_Ghost& ghost = *boss.As<BossAI_Ghost>();
    // The ghost stays in place, so the places given to the hero below keep their distance from the
    // circling orbs.
    ghost.speed_move = 0;
    ghost.UseSkill();
    EXPECT_EQ(ghost.circleParent->ChildCount(), 4);
    SetHealth(0.3f);
    ghost.UseSkill();
    ghost.circleOrbsTime = kInfinity;
    RunFrames();
    EXPECT_EQ(ghost.circleParent->ChildCount(), 8);

    hero->Owner()->SetPosition(boss->Position2D() + Vec2::FromAngle(45) * 3);
    // The hero stands in the path of the orbs, and the one that strikes him is used up, which
    // takes the count from 8 to 7. He is then moved out to 5, and the others must fade by
    // themselves.
    ASSERT_TRUE(RunUntil([&] { return ghost.circleParent->ChildCount() == 7; }, 2));
    EXPECT_LT(hero->HP, hero->HP_max() - 3);
    hero->Owner()->SetPosition(boss->Position2D() + Vec2(0, 5));
    RunFor(ghost.circleOrbsTimeActive);
    EXPECT_EQ(ghost.circleParent->ChildCount(), 0);
}

TEST_F(StoryBossTest, AHitFromOutsideWakesThePaladinAndShutsTheHeroIn) {
    Visit(kPaladin);
    RunFor(2);
    // Before the hit none of the four may be true: no fight, no panel, no way to target the
    // paladin, no locked entrance.
    EXPECT_FALSE(boss->FightStarted || ShowsPanel() || body->lockAsTarget || IsLocked("Entrance"));
    body->SetDamage({.dmg = 5, .source = hero->ctrl});
    RunFrames(3);
    EXPECT_TRUE(boss->FightStarted && ShowsPanel() && IsLocked("Entrance"));
    EXPECT_FALSE(Scene::Find("Entrance")->GetComponent<UO_Door>()->opened);
    // The hero is brought to a fixed place 5.5 below the boss, so he is inside when the entrance
    // shuts, wherever he struck from.
    EXPECT_LT(Distance(hero->Position2D(), boss->Position2D() - Vec2(0, 5.5f)), 0.05f);
}

TEST_F(StoryBossTest, ThePaladinUsesEveryMoveOfBothPhases) {
    Fight(kPaladin);
    BossAI_Paladin& paladin = *boss.As<BossAI_Paladin>();
    const std::set<std::string> kNone;
    EXPECT_TRUE(RunUntil([&] { return body->IsGuarding(); }));
    EXPECT_EQ(Missed({"Throw", "Volley"}, 120, [&] { Keep(4); }), kNone);
    EXPECT_EQ(Missed({"Attack", "Sweep", "Bash"}, 200, [&] { Keep(1.3f); }), kNone);

    // Read before the second phase begins, as both later checks count from the armour of the
    // first.
    const int armor = body->Armor;
    SetHealth(0.5f);
    EXPECT_TRUE(RunUntil([&] { return body->mobClass == MobClassess::mutant; }));
    // Holds "Rock" back while the other moves of the second phase are collected; setting the timer
    // to 0 further down lets it come.
    paladin.rockTimer = kInfinity;
    EXPECT_EQ(Missed({"Slam", "Rend"}, 200, [&] { Keep(1.3f); }), kNone);
    // This move answers a hero who is not in front, so he is kept at 120 degrees from where the
    // paladin faces.
    EXPECT_EQ(Missed({"Spin"}, 30, [&] { Keep(1.4f, 120); }), kNone);

    paladin.rockTimer = 0;
    ASSERT_EQ(Missed({"Rock"}, 30, [] {}), kNone);
    EXPECT_TRUE(RunUntil([&] { return hero->BuffsContainsType(DebuffTypes::Pertification); }));
    // The second phase adds 120 and the rock 180 on top: armour of 30 would become 330. When the
    // rock ends, its 180 must go and the 120 stay, which gives 150.
    EXPECT_EQ(body->Armor, armor + 120 + 180);
    EXPECT_TRUE(RunUntil([&] { return !paladin.rockPhase && boss->staing == 1; }));
    EXPECT_EQ(body->Armor, armor + 120);
}

TEST_F(StoryBossTest, TheHammerFliesAlikeAtAnyFrameRateAndComesBack) {
    Fight(kPaladin);
    BossAI_Paladin& paladin = *boss.As<BossAI_Paladin>();
    // The brain is off and the paladin held still, so the hammer flies only when the test throws
    // it.
    paladin.SetEnabled(false);
    paladin.Staing(0);
    std::vector<float> left;
    for (const int rate : {30, 240}) {
        paladin.HummerSkillEvent();
        EXPECT_FALSE(paladin.HummerChild->ActiveSelf());
        // Half a second in both cases: 15 frames of 1/30 or 120 frames of 1/240. The hammer may
        // then differ in its distance to the hero by 0.2 at most.
        for (int frame = 0; frame < rate / 2; ++frame) RunFrame(1.f / rate);
        left.push_back(Distance(paladin.HummerGo->Position2D(), hero->Position2D()));
        // The hammer in the paladin's hand is hidden during the flight. Its return shows it again
        // and switches the flying one off, which the second throw relies on.
        ASSERT_TRUE(RunUntil([&] { return paladin.HummerChild->ActiveSelf(); }));
        EXPECT_FALSE(paladin.HummerGo->ActiveSelf());
    }
    EXPECT_NEAR(left[0], left[1], 0.2f);
    EXPECT_LT(hero->HP, 0.9f * hero->HP_max());
}

}  // namespace
}  // namespace gloam
