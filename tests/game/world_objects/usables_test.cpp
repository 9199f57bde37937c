/*
 * Plays through the things a hero can use, such as doors, altars, levers, teleports, chests,
 * pickups, a trader and a fallen companion, and checks both the effect and what the use button
 * offers. Most tests place an object from its template, let the hero use it through Use, the E key
 * or a direct OnUse, and then read the world, the inventory or the hero's panel. The button tests
 * turn on order: what came within reach last takes the button, and on leaving or being used up
 * gives it back to something still in reach. Preferences for the depth, looting and tips are set
 * by the tests that depend on them.
 */
#include <array>

#include "game/combat/arrow_controller.h"
#include "game/combat/buff.h"
#include "game/core/fading.h"
#include "game/items/so_item_equip.h"
#include "game/net_schema/net_templates.h"
#include "game/world_objects/activate_on_attack.h"
#include "game/world_objects/container.h"
#include "game/world_objects/object_test.h"
#include "game/world_objects/trap_arrow.h"
#include "game/world_objects/uo_altar.h"
#include "game/world_objects/uo_door.h"
#include "game/world_objects/uo_open_container.h"
#include "game/world_objects/uo_random_teleport.h"
#include "game/world_objects/uo_ressurect_creature.h"
#include "game/world_objects/uo_shop.h"
#include "game/world_objects/uo_switch.h"
#include "game/world_objects/uo_table_tutorial.h"
#include "game/world_objects/uo_torch.h"
#include "platform/physics/body.h"

namespace gloam {
namespace {

class UsablesTest : public ObjectTest {
protected:
    // Three swords laid where they lie left for the use key, and time for them to settle.
    std::array<Ref<ItemDrop>, 3> LaySwordsForTheUseKey(Vec2 first, Vec2 second, Vec2 third);
};

TEST_F(UsablesTest, TheLastHeroToEnterIsTheUser) {
    BeginTogether();
    const Ref<IUO> door = Place("Door")->GetComponent<IUO>();
    StandAt(kSpot + Vec2(0.6f, 0));
    EXPECT_EQ(door->target, hero);
    // StandAt moves only the first hero, so the partner is placed by hand and needs a short run
    // before the door notices him.
    partner->Owner()->SetPosition2D(kSpot - Vec2(0.6f, 0));
    RunFor(0.1f);
    EXPECT_EQ(door->target, partner);
    EXPECT_FALSE(Hud().PanelOf(0)->CanUseObject());

    partner->Owner()->SetPosition2D({3, 3});
    RunFor(0.1f);
    // The first hero has not moved and still stands beside the door, yet the door does not fall
    // back to him.
    EXPECT_FALSE(door->target);
}

TEST_F(UsablesTest, ADoorBarsTheWayUntilItIsUnlockedAndOpened) {
    Begin();
    const Ref<UO_Door> door = Put("base: Door, UO_Door: {needKey: true}")->GetComponent<UO_Door>();
    // Each try starts again from the left of the door and walks right for a second; getting past
    // the middle of the door counts as through.
    const auto walksThrough = [&] {
        StandAt(kSpot - Vec2(0.6f, 0));
        VirtualInput::Press(Key::d);
        RunFor(1);
        VirtualInput::Release(Key::d);
        return hero->Position().x > kSpot.x;
    };
    // Using the locked door must leave it shut. The same call opens it once the need for a key is
    // lifted.
    Use(door->Owner());
    EXPECT_FALSE(walksThrough());
    door->ChangeNeedKeyState(false);
    Use(door->Owner());
    EXPECT_TRUE(walksThrough());
}

TEST_F(UsablesTest, EveryAltarAndVesselGivesSomethingOnce) {
    Begin();
    int altars = 0;
    for (const std::string& name : Content::Names("template")) {
        // Templates without a net id are passed over, as are those that carry no altar.
        if (NetTemplates().IdOf(name) < 0 || !Content::Template(name)->GetComponent<UO_Altar>()) continue;
        SCOPED_TRACE(name);
        ++altars;
        const Ref<UO_Altar> altar = Place(name)->GetComponent<UO_Altar>();
        // With everything this low a gift is sure to show. The bar of 10 keeps a point or two of
        // ordinary recovery from passing for one.
        hero->HP = hero->ST = 1;
        hero->xp_mod = hero->xp_cur = 0;
        Use(altar->Owner(), {0.95f, 0});
        EXPECT_TRUE(hero->BuffsContains(altar->effect, true) || hero->HP > 10 || hero->ST > 10 ||
                    hero->xp_mod + hero->xp_cur > 0);
        EXPECT_FALSE(altar->Condition(hero));
        DestroyNow(altar->Owner());
    }
    // A lower bound on the count keeps the test from passing because the loop found no altars.
    EXPECT_GE(altars, 13);
}

TEST_F(UsablesTest, ASummoningAltarReplacesItsEarlierServants) {
    Begin();
    const Ref<SceneObject> pit = Put("base: Altar_CatacombsDeadPit, Altar: {timeUseOffset: 0.1}");
    Use(pit, {0.95f, 0});
    // The list is copied, so the first servants can still be checked after the altar has put
    // others in their place.
    const std::vector<Ref<SceneObject>> first = Player().PetsFromAltars;
    ASSERT_EQ(Count(first), 2);

    Prefs::SetInt("curDeep", 9);
    RunFor(1);
    Use(pit, {0.95f, 0});
    RunFor(1);
    // Three, not five: the two earlier servants no longer count.
    EXPECT_EQ(Count(Player().PetsFromAltars), 3);
    // An old servant may be dead or already destroyed; the reference is tested first, so a
    // destroyed one is not asked for its component.
    for (const Ref<SceneObject>& old : first) EXPECT_FALSE(old && old->GetComponent<Creature>()->alive);
}

TEST_F(UsablesTest, ATorchGoesBackAndForthWithoutLeavingPickupsBehind) {
    Begin();
    const Ref<UO_Torch> holder = Place("TorchActive")->GetComponent<UO_Torch>();
    for (int round = 0; round < 3; ++round) {
        Use(holder->Owner(), {0.2f, 0});
        RunFor(1);
        ASSERT_FALSE(holder->active);
        // The torch may already be with the hero by now, so it is handed over only if it still
        // lies there. The check below demands it either way.
        if (const Ref<ItemDrop> lying = Scene::FindComponent<ItemDrop>()) lying->TakeInto(*hero);
        RunFor(1);
        ASSERT_TRUE(hero->InventoryContainsItem(holder->torchItem));

        Use(holder->Owner(), {0.2f, 0});
        EXPECT_TRUE(holder->activeTorch->ActiveSelf());
        EXPECT_FALSE(hero->InventoryContainsItem(holder->torchItem));
        // Initializing a holder that already has its torch must not lay out another pickup.
        holder->Initialize(true);
        const int collected = round + 1;
        // Collected pickups stay in the scene as inactive objects, so the search includes those.
        // One more is expected beyond them: 2 after the first round, 3 after the second, 4 after
        // the third.
        EXPECT_EQ(Count(Scene::FindComponents<ItemDrop>(Inactive::Include)), collected + 1);
    }
}

TEST_F(UsablesTest, ASwitchWalksThroughItsObjectsAlsoWhenStruck) {
    Begin();
    const Ref<UO_Switch> lever =
        Put("base: Usable_Switch, UO_Switch: {objects: [./A, ./B], index: 1}, children: {A: {}, B: {}}")
            ->GetComponent<UO_Switch>();
    Use(lever->Owner());
    EXPECT_TRUE(!lever->objects[0]->ActiveSelf() && lever->objects[1]->ActiveSelf());
    // A blow works the lever like the use key, and from the last object the walk wraps round to
    // the first.
    lever->GetComponentInChildren<ActivateOnAttack>()->SetDamage(hero);
    EXPECT_TRUE(lever->objects[0]->ActiveSelf() && !lever->objects[1]->ActiveSelf());

    lever->objects.pop_back();
    lever->RandomNextIndex = true;
    // The one scripted number is there to stay unused: three uses with a single object and one
    // with none must leave it waiting, which the last line checks.
    Random::Script({0});
    // With a single object the switch turns it on and off by turns. It was showing before, and the
    // first of these uses leaves it so.
    for (const bool shown : {true, false, true}) {
        lever->OnUse();
        EXPECT_EQ(lever->objects[0]->ActiveSelf(), shown);
    }
    // There is nothing to draw from with one object or none.
    lever->objects.clear();
    lever->OnUse();
    EXPECT_EQ(Random::ScriptedDrawsLeft(), 1);
}

TEST_F(UsablesTest, LeversSetOffTheirTrapsAndHaveToRest) {
    Begin();
    // Beside each lever stands the offset from it at which its trap strikes.
    const std::pair<const char*, Vec2> traps[] = {{"TrapUsable_Arrows", {2, 1}},
                                                  {"TrapUsable_Arrows1to2", {2, 1}},
                                                  {"TrapUsable_Arrows2to1", {2, -1}},
                                                  {"TrapUsable_Axe", {3.4f, 0}},
                                                  {"TrapUsable_Fire", {1.6f, 0}}};
    for (const auto& [name, danger] : traps) {
        SCOPED_TRACE(name);
        const Ref<SceneObject> lever = Place(name);
        StandAt(kSpot + danger);
        hero->HP = kHealth;
        // The danger spot must be harmless until the lever is pulled, or the wound below would
        // prove nothing.
        RunFor(2);
        EXPECT_EQ(hero->HP, kHealth);
        Use(lever);
        // Right after use, a lever with a UO_Switch can be used again at once, while the others
        // must refuse.
        EXPECT_EQ(lever->GetComponent<IUO>()->Condition(hero), static_cast<bool>(lever->GetComponent<UO_Switch>()));
        StandAt(kSpot + danger);
        EXPECT_TRUE(RunUntil([&] { return hero->HP < kHealth; }, 3));
        DestroyNow(lever);
        StandAt({3, 3});
        // The hero waits out of the way, so that nothing still in flight from this trap spoils the
        // quiet check of the next one.
        RunFor(2);
    }
}

TEST_F(UsablesTest, AGongCallsAMonsterOntoTheFloor) {
    Begin();
    Use(Place("SpawnRandomMob_OnUse"), {0.7f, 0});
    EXPECT_EQ(Count(Game().mobsGo), 1);
}

TEST_F(UsablesTest, TeleportsLinkWithinTheirFamilyAndRecharge) {
    Begin();
    const Ref<SceneObject> stranger = Spawn("CatacombsOnWall_TUBE", {4, 8});
    const Ref<UO_RandomTeleport> far = Spawn<UO_RandomTeleport>("RandomTeleport", {16, 4});
    const Ref<SceneObject> near = Place("RandomTeleport");
    // The lone tube has no twin of its own kind. It must be gone and not be linked with the two
    // teleports of the other family.
    EXPECT_FALSE(stranger);
    Use(near, {});
    EXPECT_LT(Distance(hero->Position2D(), far->Position2D()), 0.1f);
    // Counting frames pins the recharge down closely: the far end still refuses after 640 and
    // accepts by 660.
    RunFrames(640);
    EXPECT_FALSE(far->canUse);
    RunFrames(20);
    EXPECT_TRUE(far->canUse);
}

TEST_F(UsablesTest, APipeSendsAnArrowOutOfItsTwin) {
    Begin();
    Spawn("CatacombsOnWall_TUBE", {4, 7});
    Place("CatacombsOnWall_TUBE");
    const Ref<ArrowController> arrow = Spawn<ArrowController>("Arrow", kSpot + Vec2(2, 0));
    // The arrow starts to the right of the near pipe and flies left into it. It must leave the
    // twin flying right, with half its damage, 5 of 10, and belonging to no faction.
    arrow->Init({.direction = {-1, 0}, .dmg = 10});
    ASSERT_TRUE(RunUntil([&] { return arrow->Position().y > 6; }, 1));
    EXPECT_EQ(arrow->dmg, 5);
    EXPECT_EQ(arrow->parent, c::Factions::_NoFaction);
    EXPECT_GT(arrow->GetComponent<Body>()->Velocity().x, 0);
}

TEST_F(UsablesTest, RevivingTakesAFullHoldAndHalfOfTheHelpersHealth) {
    BeginTogether();
    // At full health a killing blow is often softened into a last stand; at one point of health it never is.
    partner->HP = 1;
    partner->SetDamage({.dmg = 9999, .ignoreShield = true});
    RunFor(1);
    ASSERT_FALSE(partner->alive);
    const float health = hero->HP;
    const auto hold = [&](float seconds) {
        VirtualInput::Press(Key::e);
        RunFor(seconds);
        VirtualInput::Release(Key::e);
        RunFor(0.1f);
    };
    StandAt(partner->Position2D() + Vec2(0.3f, 0));
    const float required = partner->GetComponentInChildren<IUOPress>()->pressTimeRequired;
    // This hold ends 0.2 seconds too soon and must not revive. The next one is long enough by
    // itself.
    hold(required - 0.2f);
    EXPECT_FALSE(partner->alive);
    hold(required + 0.2f);
    EXPECT_TRUE(partner->alive);
    EXPECT_NEAR(hero->HP, health / 2, 2);
}

// A helper standing by as the companion falls is offered the revival at once; once the companion stands, the offer
// is gone, and holding again costs nothing.
TEST_F(UsablesTest, TheRevivalIsOfferedWhileTheCompanionLiesAndNoLonger) {
    BeginTogether();
    // Here the hero is in place before the companion falls, so he never walks into reach of the
    // body; the offer has to appear without that.
    StandAt(partner->Position2D() + Vec2(0.3f, 0));
    const CharacterStatsUI& panel = *Hud().PanelOf(hero->PlayerID());
    EXPECT_FALSE(panel.CanUseObject());
    partner->HP = 1;
    partner->SetDamage({.dmg = 9999, .ignoreShield = true});
    RunFor(0.5f);
    ASSERT_FALSE(partner->alive);
    EXPECT_TRUE(panel.CanUseObject());

    const float required = partner->GetComponentInChildren<IUOPress>()->pressTimeRequired;
    // The first hold revives and is paid for. The second finds nothing to revive.
    for (int hold = 0; hold < 2; ++hold) {
        VirtualInput::Press(Key::e);
        RunFor(required + 0.2f);
        VirtualInput::Release(Key::e);
        RunFor(0.1f);
        if (hold == 0) {
            EXPECT_FALSE(panel.CanUseObject());
        }
    }
    EXPECT_TRUE(partner->alive);
    // Half the maximum is left after one payment; a second halving would leave about a quarter.
    EXPECT_NEAR(hero->HP, hero->HP_max() / 2, 2);
}

TEST_F(UsablesTest, ABedrollRestoresFiveHealthASecond) {
    Begin();
    hero->HP = 10;
    hero->canRegen = true;
    // The hero's own recovery is set to nothing, so what he gains comes from the bedroll: 10 plus
    // two seconds at 5 makes 20.
    hero->hp_reg = 0;
    Use(Place("UsableEnvr_SleepingBag"), {});
    RunFor(2);
    EXPECT_NEAR(hero->HP, 20, 0.5f);
}

TEST_F(UsablesTest, AnOpenedChestSpillsItsLootOnlyOnce) {
    Begin();
    const Ref<Container> chest = Place("Chest3")->GetComponent<Container>();
    // The loot is settled before the chest is opened. Opening moves it out, so the list must be
    // empty afterwards.
    ASSERT_FALSE(chest->droped.empty());
    Use(chest->Owner(), {0, -0.7f});
    EXPECT_TRUE(RunUntil([] { return DropsInSight() > 0; }, 1));
    EXPECT_TRUE(chest->droped.empty());
    EXPECT_FALSE(chest->GetComponentInChildren<IUO>()->Condition(hero));
}

// A sword that the hero dropped himself lies there without a blueprint's chance, and waits for the use key.
Ref<ItemDrop> LaySword(Vec2 at) {
    const Ref<ItemDrop> drop = Content::Load<SO_Item>("sword_soldier")->CreateDrop(at, false)->GetComponent<ItemDrop>();
    // The mark is set before Init, so Init already finds it in place.
    drop->isPlayerDrop = true;
    drop->Init(0);
    return drop;
}

// Begin is called in here, after looting by itself is switched off, so a test that uses this does
// not begin on its own.
std::array<Ref<ItemDrop>, 3> UsablesTest::LaySwordsForTheUseKey(Vec2 first, Vec2 second, Vec2 third) {
    Prefs::SetInt("autoloot", 0);
    Begin();
    // A braced list is evaluated from left to right, so the swords are laid in the order of the
    // arguments.
    std::array<Ref<ItemDrop>, 3> drops{LaySword(first), LaySword(second), LaySword(third)};
    RunFor(2);
    return drops;
}

// A hero has one use button, and what he came within reach of last takes it. Standing on the stairs, he may step onto
// and off the latch of a chest beside them or a pickup, or open the chest from there: each time the stairs are offered
// again, and he takes them from where he stands.
TEST_F(UsablesTest, TheStairsAreOfferedAgainWhenWhatTookTheirButtonGivesItUp) {
    Prefs::SetInt("autoloot", 0);
    Begin();
    const Ref<UsableObject> stairs = Place("Stairs")->GetComponent<UsableObject>();
    const Ref<UO_OpenContainer> latch = Place("Chest0", kSpot - Vec2(1, 0))->GetComponentInChildren<UO_OpenContainer>();
    LaySword(kSpot + Vec2(0, 0.8f));
    RunFor(2);
    const CharacterStatsUI& panel = *Hud().PanelOf(0);
    const auto offered = [&](Ref<UsableObject> uo) { return panel.CanUseObject() && panel.CheckUsableObject(uo); };
    // The first point touches the stairs alone. The second is 0.8 from the chest and still on the
    // stairs, so both compete for the button.
    const Vec2 onStairsAlone = kSpot + Vec2(0.35f, 0), besideTheChest = kSpot - Vec2(0.2f, 0);

    StandAt(onStairsAlone);
    // In these tests the asserts confirm that the button went where the scene needs it, and the
    // expectations carry the actual claim.
    ASSERT_TRUE(offered(stairs));
    StandAt(besideTheChest);
    ASSERT_TRUE(offered(latch->UO));
    StandAt(onStairsAlone);
    EXPECT_TRUE(offered(stairs));

    StandAt(kSpot + Vec2(0, 0.55f));
    ASSERT_TRUE(panel.CanGetItem());
    StandAt(onStairsAlone);
    EXPECT_TRUE(offered(stairs));

    StandAt(besideTheChest);
    ASSERT_TRUE(offered(latch->UO));
    Tap(Key::e);
    ASSERT_TRUE(latch->used);
    // The hero has not moved since he opened the chest, so the offer must return without his
    // entering the stairs anew.
    EXPECT_TRUE(offered(stairs));
    Tap(Key::e);
    EXPECT_TRUE(Fading::Instance->IsLeaving());
}

// Loot lies in heaps. However the hero steps about on one, the button offers a pickup that he still stands on: stepping
// off one pickup takes nothing from the one the button shows, and he takes one after the other with E where he stands.
TEST_F(UsablesTest, AHeroOnAHeapOfLootIsOfferedWhatHeStillStandsOn) {
    const auto [first, second, third] = LaySwordsForTheUseKey(kSpot, kSpot + Vec2(0.6f, 0), kSpot + Vec2(0.6f, 0.05f));
    const CharacterStatsUI& panel = *Hud().PanelOf(0);
    const auto offersOneOf = [&](std::initializer_list<Ref<ItemDrop>> drops) {
        return panel.CanGetItem() && std::ranges::any_of(drops, [&](auto drop) { return panel.CheckGetItem(drop); });
    };
    // The first sword lies at 0 and the others at 0.6. From 0.3 all are in reach, while -0.1 and
    // 0.75 are each about 0.7 or more from the far side of the heap.
    const Vec2 onTheFirst = kSpot - Vec2(0.1f, 0), onAll = kSpot + Vec2(0.3f, 0), onTheOthers = kSpot + Vec2(0.75f, 0);

    StandAt(onTheFirst);
    ASSERT_TRUE(offersOneOf({first}));
    StandAt(onAll);
    // The second and third swords come into reach almost together, so either may take the button.
    ASSERT_TRUE(offersOneOf({second, third}));
    StandAt(onTheOthers);
    EXPECT_TRUE(offersOneOf({second, third}));
    StandAt(onAll);
    // The hero comes from the right with the others already under him, so only the first sword is
    // new and it must take the button.
    ASSERT_TRUE(offersOneOf({first}));
    StandAt(onTheFirst);
    EXPECT_TRUE(offersOneOf({first}));

    StandAt(onAll);
    for (int taken = 1; taken <= 3; ++taken) {
        ASSERT_TRUE(offersOneOf({first, second, third})) << taken;
        Tap(Key::e);
        EXPECT_EQ(Count(hero->inventory), taken);
    }
    EXPECT_FALSE(panel.CanGetItem());
}

// Stepping off one pickup of a heap leaves the button on the pickup that it shows, though another that he still stands
// on lies nearer: only the pickup that he left withdraws, and only its own offer.
TEST_F(UsablesTest, SteppingOffAPickupLeavesTheButtonOnTheOneItShows) {
    const auto [near, left, shown] = LaySwordsForTheUseKey(kSpot, kSpot + Vec2(0.35f, 0.8f), kSpot + Vec2(0.7f, 0));
    const CharacterStatsUI& panel = *Hud().PanelOf(0);
    const auto offers = [&](Ref<ItemDrop> drop) { return panel.CanGetItem() && panel.CheckGetItem(drop); };

    // Each of the first three stops brings one new sword within reach, and the button moves to it:
    // near, then left, then shown.
    StandAt(kSpot + Vec2(-0.3f, -0.2f));
    ASSERT_TRUE(offers(near));
    StandAt(kSpot + Vec2(0, 0.45f));
    ASSERT_TRUE(offers(left));
    StandAt(kSpot + Vec2(0.35f, 0.25f));
    ASSERT_TRUE(offers(shown));
    // This step leaves only the sword called left, now about 1.1 away. The near one is at 0.36 and
    // the shown one at 0.58, so a choice by distance would wrongly move the button.
    StandAt(kSpot + Vec2(0.2f, -0.3f));
    EXPECT_TRUE(offers(shown));
    Tap(Key::e);
    EXPECT_EQ(Count(hero->inventory), 1);
    EXPECT_TRUE(offers(near));
}

// On a pickup he walks into the stairs, which take the button, and back out of them: the pickup is his to take again.
// When the other hero takes the pickup that his button shows, it offers the one he still stands on, not one that is
// gone.
TEST_F(UsablesTest, AHeroIsOfferedThePickupUnderHimWhenTheStairsOrTheOtherHeroLetIt) {
    Prefs::SetInt("autoloot", 0);
    BeginTogether();
    const Ref<UsableObject> stairs = Place("Stairs")->GetComponent<UsableObject>();
    const Ref<ItemDrop> byTheStairs = LaySword(kSpot + Vec2(0, 0.8f));
    const Ref<ItemDrop> shared = LaySword(kSpot + Vec2(4, 0)), behind = LaySword(kSpot + Vec2(4.6f, 0));
    partner->Owner()->SetPosition2D({3, 3});
    RunFor(2);
    const CharacterStatsUI& panel = *Hud().PanelOf(0);

    StandAt(kSpot + Vec2(0, 1.3f));
    ASSERT_TRUE(panel.CanGetItem() && panel.CheckGetItem(byTheStairs));
    StandAt(kSpot + Vec2(0, 0.8f));
    ASSERT_TRUE(panel.CanUseObject() && panel.CheckUsableObject(stairs));
    StandAt(kSpot + Vec2(0, 1.3f));
    EXPECT_TRUE(panel.CanGetItem() && panel.CheckGetItem(byTheStairs));
    Tap(Key::e);
    EXPECT_EQ(Count(hero->inventory), 1);

    // From 4.75 only the sword behind is in reach. The step to 4.3 adds the shared one, which came
    // last and so takes the button.
    StandAt(kSpot + Vec2(4.75f, 0));
    StandAt(kSpot + Vec2(4.3f, 0));
    ASSERT_TRUE(panel.CheckGetItem(shared));
    // At 3.9 the partner is 0.1 from the shared sword and 0.7 from the other, so his button can
    // only show the shared one.
    partner->Owner()->SetPosition2D(kSpot + Vec2(3.9f, 0));
    RunFor(0.1f);
    const Ref<CharacterStatsUI> partners = Hud().PanelOf(1);
    ASSERT_TRUE(partners->CanGetItem() && partners->CheckGetItem(shared));
    // The partner's button is pressed through his own panel, because the E key in these tests acts
    // for the first hero.
    partners->Btn_UseObject(true);
    ASSERT_EQ(Count(partner->inventory), 1);
    EXPECT_TRUE(panel.CanGetItem() && panel.CheckGetItem(behind));
}

TEST_F(UsablesTest, ASarcophagusOpensAwayFromItsUserAndMayHoldMonsters) {
    Begin();
    const Ref<UO_OpenContainer> latch = Place("sarcophagus")->GetComponentInChildren<UO_OpenContainer>();
    latch->altSpawn_chance = 1;
    // The puddle has a chance of 0, so the certain spawn must always fall on the skeleton, which
    // then counts as one mob.
    latch->altSpawn_objects = {{.gameObject = Content::Template("Puddle"), .chance = 0},
                               {.gameObject = Content::Template("Skeleton")}};
    Use(latch->Owner(), {0.75f, 0});
    RunFor(0.6f);
    // The user stands on the right, so the lid must slide to the left.
    EXPECT_LT(latch->Owner()->Find("Lid")->LocalPosition().x, 0);
    RunFor(0.5f);
    EXPECT_EQ(Count(Game().mobsGo), 1);
}

TEST_F(UsablesTest, TheTraderStocksSeparateItemsUpToTheValueOfTheDepth) {
    Begin();
    Prefs::SetInt("realDeep", 10);
    Prefs::SetInt("bld_trader", 5);
    const Ref<UO_Shop> shop = Make<UO_Shop>();
    const Shared<SO_Item> sword = Content::Load<SO_Item>("sword_rusty")->Copy();
    sword->SetPrice(100);
    shop->_itemsForTrade_all_Additional = {sword};
    shop->InitializeShop();
    // Stock is added until its value reaches 1500, so the count is rounded up: 15 swords if the
    // price reads back as 100.
    ASSERT_EQ(Count(shop->ItemsForTrade()), CeilToInt(1500.f / sword->Price()));
    // Each place in the stock must be a separate object, not the same sword listed twice.
    EXPECT_NE(shop->ItemsForTrade()[0], shop->ItemsForTrade()[1]);

    const Shared<SO_Item> free = Content::Load<SO_Item>("food_apple")->Copy();
    // An item without a price never brings the stock closer to its value. It must end as a single
    // entry holding more than one piece.
    free->SetPrice(0);
    const Ref<UO_Shop> charity = Make<UO_Shop>();
    charity->_itemsForTrade_all_Additional = {free};
    Random::Script({0.9});
    charity->InitializeShop();
    ASSERT_EQ(Count(charity->ItemsForTrade()), 1);
    EXPECT_GT(charity->ItemsForTrade()[0].As<SO_ItemUsable>()->count, 1);
}

TEST_F(UsablesTest, ABookShowsTheNextUnreadTipAndKeepsIt) {
    Begin();
    Prefs::SetInt("tutIndx", 7);
    const Ref<UO_TableTutorial> book = Place("helpTable")->GetComponent<UO_TableTutorial>();
    Random::Script({0.5});
    book->OnUse();
    // The second use must show the same tip again: the id stays at 7, and the stored index has
    // moved on only once, to 8.
    book->OnUse();
    EXPECT_EQ(book->tutorialID, "LoadingScreen_7");
    EXPECT_EQ(Prefs::GetInt("tutIndx"), 8);
    EXPECT_EQ(Game().screenState, ScreenStates::OTHER);
}

TEST_F(UsablesTest, MapsNoticesAndStorageOpenTheirScreens) {
    for (const char* name : {"MapOnWall", "HelpOnWall", "CharacterChest", "CharacterChest_2_Variant", "use_trade"}) {
        SCOPED_TRACE(name);
        Begin();
        Use(Place(name), {0.7f, 0});
        EXPECT_NE(Game().screenState, ScreenStates::GAME);
        // Begin makes a new hero for the next screen, so this one is removed first.
        DestroyNow(hero->Owner());
    }
}

}  // namespace
}  // namespace gloam
