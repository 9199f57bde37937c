/*
 * Follows the ways out of a floor: stairs, detours, gates, the camp, and what is saved on the way.
 * Preferences carry a run from scene to scene, so the tests set them before loading and read them
 * afterwards. Some tests stop at the scene that is asked for, stored as loc, which is quick;
 * others wait until it has really been loaded. The gate tests note the floor and the bag first,
 * leave through a portal and compare both after the return.
 */
#include "game/core/fading.h"
#include "game/core/main_menu_manager.h"
#include "game/saving/dungeon_saving.h"
#include "game/saving/temp_saving_manager.h"
#include "game/world/npc.h"
#include "game/world_objects/container.h"
#include "game/world_objects/object_test.h"
#include "game/world_objects/uo_door.h"
#include "game/world_objects/uo_move_to_location.h"
#include "game/world_objects/uo_stairs.h"

namespace gloam {
namespace {

class StairsTest : public ObjectTest {
public:
    using Keys = std::vector<std::pair<const char*, int>>;

    // The scene that the stairs ask for; a detour on the way there is not followed.
    std::string Descend(std::string_view manager, const Keys& keys) {
        // Cleared on each call, so that the rows of a table do not inherit progress from one
        // another and an empty result means that the stairs asked for nothing. The keys are set
        // before Enter so that the arena starts with them.
        Prefs::DeleteAll();
        for (const auto& [key, value] : keys) Prefs::SetInt(key, value);
        Enter(manager);
        Place("Stairs")->GetComponent<UO_Stairs>()->OnUse();
        // The wish is stored at once when the stairs are used, so there is no wait for the fade or
        // the loading.
        return Prefs::GetString("loc");
    }

    void Visit(std::string_view scene) {
        LoadScene(scene);
        RunFor(1);
        // Loading replaces the scene, so the hero is fetched anew. He is made immortal because
        // some of these scenes hold monsters.
        hero = Game().Player_Mine();
        hero->Immortal = true;
    }
    bool ArrivesAt(std::string_view scene) {
        return RunUntil([&] { return Scene::Name() == scene; }, 20);
    }
};

TEST_F(StairsTest, LeadThroughTheStoryInOrder) {
    // One row of the story: the preferences in before are set, the stairs used in location, and
    // next and after compared. A key missing from after is not checked.
    struct Step {
        const char* location;
        Keys before;
        const char* next;
        Keys after;
    };
    // A story dungeon goes from floor 4 to 5, and from 5 to its boss with curDeep back at 1; with
    // Endless set, 5 leads on to 6. A finished boss opens the endless mode with 1 but leaves an
    // existing record such as 7 alone. Ruins has no boss row: floor 5 turns into an endless run on
    // card 12, stored for character 2.
    const Step steps[] = {
        {"catacombs", {{"curDeep", 4}}, "floor_catacombs", {{"curDeep", 5}, {"realDeep", 1}, {"clearsList", 1}}},
        {"catacombs", {{"curDeep", 5}}, "floor_catacombsBoss", {{"curDeep", 1}, {"realDeep", 0}, {"catacombsBoss", 1}}},
        {"catacombs", {{"curDeep", 5}, {"Endless", 1}}, "floor_catacombs", {{"curDeep", 6}, {"catacombsBoss", 0}}},
        {"catacombsBoss", {{"catacombsEndless", 7}}, "floor_prison", {{"prison", 1}, {"catacombsEndless", 7}}},
        {"prison", {{"curDeep", 5}}, "floor_prisonBoss", {{"prisonBoss", 1}}},
        {"prisonBoss", {}, "floor_waterDung", {{"tomb", 1}, {"prisonEndless", 1}}},
        {"prisonBoss", {{"tombEndless", 2}}, "floor_waterDung", {{"tomb", 0}}},
        {"waterDung", {{"curDeep", 5}}, "floor_waterDungBoss", {{"waterDungBoss", 1}}},
        {"waterDungBoss", {}, "floor_ruins", {{"ruins", 1}, {"waterDungEndless", 1}}},
        {"ruins",
         {{"curDeep", 5}, {"curChar", 2}},
         "floor_ruins",
         {{"Endless", 1}, {"CurLocation_2", 12}, {"curDeep", 6}}},
        {"crypt", {{"curDeep", 5}}, "floor_crypt", {{"curDeep", 6}}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(Format("{0} to {1}", step.location, step.next));
        // The name decides whether the row plays in an arena, so a new boss location has to end in
        // "Boss".
        const bool arena = std::string_view(step.location).ends_with("Boss");
        EXPECT_EQ(Descend(Format("location: {0}, BossArena: {1}, locationType: {2}", step.location,
                                 arena ? "true" : "false", arena ? "bossArena" : "generatedDungeon"),
                          step.before),
                  step.next);
        for (const auto& [key, value] : step.after) EXPECT_EQ(Prefs::GetInt(key), value) << key;
    }
}

TEST_F(StairsTest, TheFirstVictoryLeadsToThePrisonByWayOfTheCamp) {
    // The request is already for the prison; the camp is a stop put in between, and the stairs
    // there lead on.
    Descend("location: catacombsBoss, BossArena: true, locationType: bossArena", {});
    ASSERT_TRUE(ArrivesAt("_shop"));
    RunFor(1);
    Scene::FindComponent<UO_Stairs>()->OnUse();
    EXPECT_TRUE(ArrivesAt("floor_prison"));
}

TEST_F(StairsTest, ChangeNothingWhenTheyLeadNowhereOrACaptainLives) {
    // The preferences have been cleared by Descend, so a missing realDeep proves that a use in
    // town writes nothing at all.
    EXPECT_EQ(Descend("location: town", {{"curDeep", 2}}), "");
    EXPECT_FALSE(Prefs::HasKey("realDeep"));

    Enter("location: crypt");
    const Ref<UO_Stairs> stairs = Place("Stairs")->GetComponent<UO_Stairs>();
    // While the monster named here lives, using the stairs must not even begin the fade.
    stairs->mustBeKilled = SpawnMonster();
    stairs->OnUse();
    EXPECT_FALSE(Fading::Instance->IsLeaving());
}

// A second use while the floor is being left, by a second hero or a second vote, counts no second floor.
TEST_F(StairsTest, CountADescentOnceHoweverOftenTheyAreUsed) {
    Descend("location: crypt", {});
    // Read after the first use, so the second one is measured against the depth already reached.
    const int depth = Prefs::GetInt("curDeep");
    Scene::FindComponent<UO_Stairs>()->OnUse();
    EXPECT_EQ(Prefs::GetInt("realDeep"), 1);
    EXPECT_EQ(Prefs::GetInt("curDeep"), depth);
}

TEST_F(StairsTest, TheTowerAvoidsItsLastTwoBossesAndMovesOnFromAnyArena) {
    Prefs::SetInt("ObsidianTowerMode", 1);
    Prefs::SetInt("ObisidianTower_BossMod", 1);
    Prefs::SetInt("towerOldBoss", 1);
    Prefs::SetInt("towerOldBoss_prev", 0);
    Enter("location: crypt, locationType: generatedDungeon");
    const Ref<UO_Stairs> stairs = Place("Stairs")->GetComponent<UO_Stairs>();
    // Bosses 1 and 0 were the last two, so the draws 0 and 1 are refused and 2 is taken. The
    // former last boss, 1, then moves into towerOldBoss_prev.
    Random::Script({0, 1, 2});
    stairs->OnUse();
    EXPECT_EQ(Prefs::GetString("loc"), "floor_waterDungBoss");
    EXPECT_EQ(Prefs::GetInt("towerOldBoss_prev"), 1);

    const std::string next = Descend("location: miniBossArena, locationType: bossArena, BossArena: true",
                                     {{"ObsidianTowerMode", 1}, {"ObsidianTower_TimeToBossfight", 1}});
    // The next floor is drawn by chance, so the kind of scene is checked and not its name.
    EXPECT_TRUE(next.starts_with("floor_"));
    EXPECT_EQ(Prefs::GetInt("ObsidianTower_TimeToBossfight"), 0);
}

TEST_F(StairsTest, EveryDetourLeadsBackToWhereTheRunWasGoing) {
    for (const char* detour : {"_shop", "_ambush", "_ambush2", "_treasury1", "_treasury3", "_treasury4", "_treasury5",
                               "locMini_undeadTomb"}) {
        SCOPED_TRACE(detour);
        // Set in each round, since the journey before has used them: loc is where the run was
        // going when the detour came between.
        Prefs::SetString("loc", "floor_prison");
        Prefs::SetString("prevLocation", "floor_prison");
        Prefs::SetInt("curDeep", 3);
        Visit(detour);
        // Compares two truths, so it fails both when an ambush is empty and when a quiet place
        // such as the camp holds monsters.
        EXPECT_EQ(!Game().mobsGo.empty(), Game().location == Locations::_ambush || Game().IsGeneratedLocation() ||
                                              Scene::Name() == "_treasury5");
        // Walks up and presses the key instead of calling OnUse, so the stairs must also be within
        // reach and ready for use.
        StandAt(Scene::FindWithTag("Stairs")->Position2D());
        Tap(Key::e);
        ASSERT_TRUE(ArrivesAt("floor_prison"));
        // A detour does not count as a floor.
        EXPECT_EQ(Prefs::GetInt("curDeep"), 3);
    }
}

// Tests of side scenes entered from the middle of a floor. BeginOnAFloor comes first, as it
// records what ExpectSameFloorAndBag compares with; in between the hero leaves by PassThrough and
// returns.
class GateTest : public StairsTest {
public:
    void PassThrough(std::string_view scene) {
        const Ref<SceneObject> portal = Spawn("Portal_Yellow", hero->Position2D());
        // The target is replaced before the portal is used, so one template reaches any side
        // scene.
        portal->GetComponent<UO_Move_to_Location>()->targetSceneID = scene;
        RunFor(0.1f);
        portal->GetComponent<UsableObject>()->OnUse();
        ASSERT_TRUE(ArrivesAt(scene));
        RunFor(1);
    }
    void TakeStairsBack() {
        Scene::FindComponent<UO_Stairs>()->OnUse();
        // The way back is fixed to the crypt because BeginOnAFloor starts there.
        ASSERT_TRUE(ArrivesAt("floor_crypt"));
        RunFor(1);
    }
    void BeginOnAFloor() {
        Visit("floor_crypt");
        // An item is added before counting, so that a bag emptied on the way cannot pass for an
        // unchanged one.
        hero->RestoreItem(DungeonSaving::ItemFrom({"art_compass", 1}));
        bagSize_ = Count(hero->inventory);
        stairs_ = Scene::FindWithTag("Stairs")->Position2D();
    }
    void ExpectSameFloorAndBag() {
        // The place of the stairs stands for the whole generated floor: a floor built anew would
        // hardly put them at exactly the same point.
        EXPECT_EQ(Scene::FindWithTag("Stairs")->Position2D(), stairs_);
        EXPECT_EQ(Count(Game().Player_Mine()->inventory), bagSize_);
        EXPECT_EQ(Prefs::GetInt("helloFromGates"), 0);
    }

private:
    int bagSize_ = 0;
    Vec2 stairs_;
};

TEST_F(GateTest, EveryKindOfSideSceneLeadsBackToTheSameFloor) {
    BeginOnAFloor();
    for (const char* scene : {"_shop", "_treasury1", "locMini_undeadTomb"}) {
        SCOPED_TRACE(scene);
        PassThrough(scene);
        // Makes sure that the hero has really left, or the return would prove nothing.
        EXPECT_NE(Game().location, Locations::crypt);
        TakeStairsBack();
        ExpectSameFloorAndBag();
    }
}

TEST_F(GateTest, ThePortalBackKeepsTheGoldGatheredBehindTheGate) {
    BeginOnAFloor();
    PassThrough("locMini_undeadTomb");
    Game().AddMoney(25, false, false);
    const Ref<SceneObject> portal = Spawn("Portal_Yellow", hero->Position2D());
    // Turns the portal from a way into a side scene to the way back, an alternative to the stairs
    // used by the other tests.
    portal->GetComponent<UO_Move_to_Location>()->LeadsBack(true);
    RunFor(0.1f);
    portal->GetComponent<UsableObject>()->OnUse();
    ASSERT_TRUE(ArrivesAt("floor_crypt"));
    RunFor(1);
    // The sum is compared, so it does not matter how the 25 are divided between the two.
    EXPECT_EQ(Game().curMoney + Game().moneyMod, 25);
    ExpectSameFloorAndBag();
}

TEST_F(GateTest, AnAutosaveInTheCampIsNotTakenUpOnTheNextVisit) {
    BeginOnAFloor();
    // Two visits, because an autosave left by the first could be taken up by the second at the
    // earliest.
    for (int visit = 0; visit < 2; ++visit) {
        PassThrough("_shop");
        Game().OnAppFocus(false);
        Game().OnAppFocus(true);
        // Brings the game back into play after the loss of focus, before the stairs are used.
        Game().ChangeState(GameManager::ScreenStates::GAME);
        TakeStairsBack();
    }
    ExpectSameFloorAndBag();
}

TEST_F(GateTest, ARunThatIsLostBehindAGateGoesOnInFrontOfIt) {
    Prefs::SetInt("bld_base", 1);
    BeginOnAFloor();
    PassThrough("_shop");
    Game().Owner()->SetActive(false);  // A process that dies stores nothing more.
    // From here on the game has just its stored data. The expected bag size and stairs belong to
    // the fixture and outlast the restart, so they can be compared with what the save brings back.
    Restart();
    LoadScene("mainMenu");
    RunFor(1);
    Scene::FindComponent<MainMenuManager>()->LoadDungConfirm();
    ASSERT_TRUE(ArrivesAt("floor_crypt"));
    RunFor(1);
    ExpectSameFloorAndBag();
}

// The camp's snapshot is dropped when the game comes back, so a quit then closes the run as on any floor; left open,
// the next start would offer a run that comes back without the heroes' bags.
TEST_F(StairsTest, QuittingAfterTheCampRegainedTheFocusClosesTheRun) {
    Prefs::SetString("loc", "floor_prison");
    Prefs::SetString("prevLocation", "floor_prison");
    Prefs::SetInt("curDeep", 3);
    Visit("_shop");
    App::SetFocus(false);
    // Confirms that losing the focus has stored a snapshot; without one, its absence at the end
    // would show nothing.
    ASSERT_TRUE(DungeonSaving::HasStaticPrefs());
    App::SetFocus(true);
    Game().OnAppQuit();
    EXPECT_FALSE(DungeonSaving::HasStaticPrefs());
    EXPECT_EQ(Prefs::GetInt("NeedLoadingAutosave"), 0);
    // The closed run is counted as one raid.
    EXPECT_EQ(Prefs::GetInt("maxRaids"), 1);
}

TEST_F(StairsTest, AnAutosaveInTheCampKeepsTheWayOnAfterABoss) {
    Prefs::SetString("loc", "floor_ruins");
    Visit("_shop");
    // Saving in the camp must leave loc alone, as the stairs there take the way on from it.
    Game().AutoSave();
    Scene::FindComponent<UO_Stairs>()->OnUse();
    EXPECT_TRUE(ArrivesAt("floor_ruins"));
}

TEST_F(StairsTest, SealsUnlockTheVaultsOfATreasury) {
    Visit("_treasury1");
    for (const std::string side : {"Left", "Right"}) {
        const Ref<UO_Door> door = Scene::Find(side + "Door")->GetComponent<UO_Door>();
        EXPECT_TRUE(door->needKey);
        // Checked before each seal is touched. In the second round the left vault is already open,
        // so this shows that one seal does not yet count the treasury; both together count it
        // once.
        EXPECT_EQ(Prefs::GetInt("statsMain_char0_floors_treasutres"), 0);
        // Standing on the seal is enough; no key is pressed.
        StandAt(Scene::Find(side + "Seal")->Position2D());
        EXPECT_FALSE(door->needKey);
    }
    EXPECT_EQ(Prefs::GetInt("statsMain_char0_floors_treasutres"), 1);
}

TEST_F(StairsTest, TheCampFollowsTheBuildingsAndRemembersWhatWasTaken) {
    Visit("_shop");
    EXPECT_TRUE(Scene::Find("Campfire") && Scene::Find("NoTrader") && Scene::Find("NoSmith"));
    EXPECT_FALSE(Scene::Find("Trader") || Scene::Find("Smith") || Scene::Find("Mentor"));

    for (const char* building : {"bld_trader", "bld_campLevel", "bld_campForge", "helloFromGates"})
        Prefs::SetInt(building, 1);
    // The scene is loaded again because the buildings decide what it holds when it is set up.
    Visit("_shop");
    const Ref<NPC> trader = Scene::Find("Trader")->GetComponent<NPC>();
    const Ref<Container> goods = Scene::Find("Showcase")->GetComponent<Container>();
    // A blow of its full hp breaks the showcase before the trader's eyes, which makes him an enemy
    // who carries items of his own.
    goods->SetDamage(goods->hp, false, false, {});
    RunFrames(2);
    EXPECT_EQ(trader->faction, c::Factions::HumanNoFriendly);
    EXPECT_FALSE(trader->itsMyItemsList.empty());
    // His shop no longer turns him back to his counter while the fight turns him elsewhere.
    trader->Owner()->SetAngle(trader->Owner()->Angle() + 90);
    // Read after the turn, so the check is that he keeps the new angle for half a second.
    const float turned = trader->Owner()->Angle();
    RunFor(0.5f);
    EXPECT_FLOAT_EQ(trader->Owner()->Angle(), turned);

    // Called by hand to store what was taken. The next visit lacks just the broken showcase, and
    // the trader is friendly again: the theft is remembered, his anger is not.
    Scene::FindComponent<TempSavingManager>()->OnDestroyFunction();
    Visit("_shop");
    EXPECT_FALSE(Scene::Find("Showcase"));
    EXPECT_TRUE(Scene::Find("SecondShowcase"));
    EXPECT_EQ(Scene::Find("Trader")->GetComponent<NPC>()->faction, c::Factions::Human);

    // Once the memory is dropped, the same camp has its goods back.
    TempSavingManager::Forget();
    Visit("_shop");
    EXPECT_TRUE(Scene::Find("Showcase"));

    StandAt(Scene::Find("Homeward")->Position2D());
    // Standing at the way home does nothing by itself; the mode changes with the key.
    EXPECT_FALSE(Game().returnToTheFortressMode);
    Tap(Key::e);
    RunFor(0.2f);
    EXPECT_TRUE(Game().returnToTheFortressMode);
}

}  // namespace
}  // namespace gloam
