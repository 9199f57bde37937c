/*
 * Plays a run up to the ways it can end or be put aside, such as death, return, restart, lost
 * focus or exit, and checks what is kept. Two stores matter: the preferences, which hold depth,
 * money, raid count and resume flags, and the lifetime statistics, which take over the figures of
 * the current raid when the run closes. Some tests end the same run more than once on purpose,
 * since a run may be counted only once.
 */
#include "game/combat/buff.h"
#include "game/combat/debuff.h"
#include "game/core/character_statistic_database.h"
#include "game/core/store_components.h"
#include "game/core/texts.h"
#include "game/items/so_item_ring.h"
#include "game/items/so_item_usable.h"
#include "game/saving/dungeon_saving.h"
#include "game/ui/death_screen_new.h"
#include "game/ui/warning_popup.h"
#include "platform/common/text.h"
#include "platform/storage/key_value_store.h"
#include "platform/widgets/label.h"
#include "support/location_test.h"
#include "support/small_disk.h"

namespace gloam {
namespace {

using enum StatisticTypes;
using enum StatisticTypesChilds;

class RunEndTest : public LocationTest {
protected:
    static int AllTime(const Statistic& type) { return CharacterStatisticDatabase::GetValue_Main(type); }

    static Shared<SO_ItemUsable> Usable(BuffTypes kind, int count = 1) {
        auto item = MakeAsset<SO_ItemUsable>();
        item->Name = "Flask";
        item->count = count;
        item->effect = MakeAsset<Buff>();
        item->effect->buffType = kind;
        return item;
    }

    void LeaveForTheMenu() {
        // The second press comes while the first is still leaving and must not close the run
        // again.
        Game().ButtonLeave();
        Game().ButtonLeave();
        ASSERT_TRUE(RunUntil([] { return Scene::Name() == "mainMenu"; }));
    }
};

TEST_F(RunEndTest, ADeathClosesTheRunOnce) {
    Prefs::SetInt("realDeep", 7);
    Prefs::SetInt("curDeep", 8);
    Enter("locationType: generatedDungeon");
    // The first player's hero fell earlier; what felled it is what the statistics keep.
    SpawnHero()->DamageSource = MakeAsset<Debuff>();
    const Ref<Character> last = SpawnHero({12, 7}, 1);
    Game().timer = 210;
    Game().AddMoney(30, false, false);
    Game().CharacterDeath(last);
    // A second death, a finish and a lost focus follow the first death. None of them may count
    // another death, raise heroesDied_leaved or store an autosave for a run that is over.
    Game().CharacterDeath(last);
    Game().FinishGame();
    App::SetFocus(false);
    EXPECT_TRUE(RunUntil([] { return Game().screenState == ScreenStates::DEATHSCREEN; }));
    EXPECT_EQ(Prefs::GetInt("NeedLoadingAutosave"), 0);

    LeaveForTheMenu();
    EXPECT_EQ(AllTime(heroesDied), 1);
    EXPECT_EQ(AllTime(heroesDied_effects), 1);
    EXPECT_EQ(AllTime(heroesDied_leaved), 0);
    // 210 seconds are 3.5 minutes, counted as 4.
    EXPECT_EQ(AllTime(timeInGame), 4);
    EXPECT_EQ(AllTime(maxFloor), 8);
    // Closing the run has moved the raid's figures to the lifetime ones, so the current raid reads
    // zero again.
    EXPECT_EQ(CharacterStatisticDatabase::GetValue_CurrentRaid(maxFloor), 0);
    for (const auto& [key, value] :
         {std::pair{"maxRaids", 1}, {"maxDeep", 8}, {"money", 30}, {"CurDeepChar_0_location_14", -1}}) {
        EXPECT_EQ(Prefs::GetInt(key), value) << key;
    }
}

TEST_F(RunEndTest, RealBlowsClearTheFloorAndEndTheRun) {
    Enter();
    const Ref<Character> hero = SpawnHero();
    SpawnMonster();
    SpawnMonster({17, 3});
    RunFrames(2);
    Game().KillThemAll();
    EXPECT_TRUE(RunUntil([] { return Game().floorWasCleared; }, 2));
    EXPECT_EQ(AllTime(killedCreatures), 2);

    const Ref<Mob> killer = SpawnMonster();
    RunFrames(2);
    // The blow is struck anew at every check, so one that does not kill is followed by another;
    // the death still counts once.
    EXPECT_TRUE(RunUntil([&] {
        hero->SetDamage({.dmg = 1000, .source = killer->ctrl});
        return DeathScreenNew::Instance->IsShowed();
    }));
    EXPECT_EQ(AllTime(heroesDied_monster), 1);
}

TEST_F(RunEndTest, EachResurrectionItemBuysOneMoreLife) {
    Enter();
    const Ref<Character> hero = SpawnHero();
    hero->inventory = {Usable(BuffTypes::Ressurection), Usable(BuffTypes::Ressurection)};
    // Two items cover two deaths: each death uses one up, so 1 and then 0 remain. The third death
    // finds an empty bag and brings the results.
    for (const size_t left : {1, 0}) {
        // CharacterDeath is called directly, so the state that a fatal blow would leave is set by
        // hand.
        hero->alive = false;
        hero->HP = 0;
        Game().CharacterDeath(hero);
        RunFor(2);
        EXPECT_EQ(hero->inventory.size(), left);
        EXPECT_TRUE(hero->alive);
        EXPECT_EQ(hero->HP_cur(), hero->HP_max());
        EXPECT_EQ(Time::Scale(), 1);
    }
    Game().CharacterDeath(hero);
    EXPECT_TRUE(DeathScreenNew::Instance->IsShowed());
}

TEST_F(RunEndTest, AReturnKeepsTheHerosPlaceAndCountsTheSale) {
    Prefs::SetInt("curDeep", 6);
    Prefs::SetInt("CurLocation_0", 2);
    Enter("location: _shop");
    const Ref<Character> hero = SpawnHero();
    const auto ring = MakeAsset<SO_ItemRing>();
    ring->Quality = Qualities::RARE3;
    hero->inventory = {Usable(BuffTypes::HP_add, 5), ring};
    hero->Player()->clearedFloors = 4;
    Game().FinishGame();
    Game().ReturnToTheFortress(true);

    LeaveForTheMenu();
    // The 2 in the key is the stored CurLocation_0. A return keeps the depth of 6 here, whereas
    // ADeathClosesTheRunOnce expects -1 under its key.
    EXPECT_EQ(Prefs::GetInt("CurDeepChar_0_location_2"), 6);
    EXPECT_EQ(Prefs::GetInt("CurClearedChar_0_location_2"), 4);
    EXPECT_EQ(Prefs::GetInt("maxRaids"), 1);
    EXPECT_EQ(AllTime(allRaids_withoutDeath), 1);
    // A stack counts by its size: 5 flasks and 1 ring make 6, and the RARE3 ring is counted under
    // itemsSell_rare2.
    EXPECT_EQ(AllTime(itemsSell), 6);
    EXPECT_EQ(AllTime(itemsSell_usable), 5);
    EXPECT_EQ(AllTime(itemsSell_rare2), 1);
}

TEST_F(RunEndTest, ARestartStillRecordsTheDepth) {
    Prefs::SetInt("realDeep", 7);
    Prefs::SetInt("curDeep", 8);
    Enter();
    SpawnHero();
    Game().ButtonRestartDungeon();
    EXPECT_EQ(Prefs::GetString("loc"), "world");
    EXPECT_EQ(Prefs::GetInt("maxDeep"), 8);
    EXPECT_EQ(AllTime(maxFloor), 8);
    // The depth of 8 has to be recorded before the restart puts curDeep back to 1.
    EXPECT_EQ(Prefs::GetInt("curDeep"), 1);
}

TEST_F(RunEndTest, AnAutosaveKeepsTheRunOpenUntilFocusReturns) {
    for (int closed = 0; const char* place : {"locationType: generatedDungeon", "location: _shop"}) {
        for (const bool comesBack : {false, true}) {
            Enter(place);
            SpawnHero();
            App::SetFocus(true);
            App::SetFocus(false);
            // A store opened separately on the same file shows that the autosave reached the disk,
            // not merely the preferences in memory.
            KeyValueStore onDisk;
            onDisk.Open(DataFolder() + "/progress.db");
            EXPECT_EQ(onDisk.Get("NeedLoadingAutosave", 0), 1);
            EXPECT_EQ(Game().screenState, ScreenStates::PAUSE);

            if (comesBack) App::SetFocus(true);
            Restart();
            // Only a pass in which focus returned closes its run, so the expected raid count goes
            // 0, 1, 1, 2 over the four passes.
            closed += comesBack;
            EXPECT_EQ(Prefs::GetInt("NeedLoadingAutosave"), comesBack ? 0 : 1) << place;
            EXPECT_EQ(Prefs::GetInt("maxRaids"), closed) << place;
            Prefs::SetInt("NeedLoadingAutosave", 0);
        }
    }
}

TEST_F(RunEndTest, SaveAndExitLeavesTheRunToResume) {
    Enter("locationType: generatedDungeon");
    SpawnHero();
    Game().ButtonSaveAndExit();
    ASSERT_TRUE(RunUntil(App::QuitRequested, 1));
    Restart();
    EXPECT_EQ(Prefs::GetInt("NeedLoading"), 1);
    // A run that waits to be resumed is not a finished raid, so nothing is counted yet.
    EXPECT_EQ(Prefs::GetInt("maxRaids"), 0);
}

// The disk fills during the raid: the game stays until the raid is on disk, asking again at every try that fails.
TEST_F(RunEndTest, SaveAndExitOnAFullDiskWaitsUntilTheRaidIsSaved) {
    SmallDisk disk(DataFolder(), 4 << 20);
    if (!disk) GTEST_SKIP() << disk.Why();
    Restart();
    Enter("locationType: generatedDungeon");
    SpawnHero();
    Prefs::ManualySave();
    disk.Fill();

    Game().ButtonSaveAndExit();
    RunFor(2);
    const Ref<WarningPopup> question = Scene::FindComponent<StorageNotice>()->question;
    EXPECT_FALSE(App::QuitRequested());
    ASSERT_TRUE(question->Owner()->ActiveSelf());
    EXPECT_TRUE(text::Contains(question->_txt_message->Text(), Localize("UI/Storage/DiskFull")));
    question->Btn_Confirm();
    RunFor(1);
    EXPECT_FALSE(App::QuitRequested());
    EXPECT_TRUE(question->Owner()->ActiveSelf());

    disk.Free();
    question->Btn_Confirm();
    ASSERT_TRUE(RunUntil(App::QuitRequested, 2));
    Restart();
    EXPECT_EQ(Prefs::GetInt("NeedLoading"), 1);
    EXPECT_TRUE(DungeonSaving::HasSavePrefs());
}

TEST_F(RunEndTest, AnArenaScoresForItsLocation) {
    Prefs::SetInt("curDeep", 5);
    Prefs::SetString("loc", "floor_prisonBoss");
    Prefs::SetString("prevLocation", "floor_prison");
    Enter("location: prisonBoss, BossArena: true, bossArenaGridSize: [20, 14]");
    EXPECT_FALSE(Game().SaveLeaderboards(500));

    Prefs::SetInt("Endless", 1);
    // Without Endless nothing was scored. With it the first 500 is taken and the repeat refused,
    // and the arena's points go under the prison's key.
    EXPECT_TRUE(Game().SaveLeaderboards(500));
    EXPECT_FALSE(Game().SaveLeaderboards(500));
    EXPECT_EQ(Prefs::GetInt("prison_score"), 500);
    Game().ExitPrefs();
    EXPECT_EQ(AllTime(maxFloor_Prison), 5);
}

}  // namespace
}  // namespace gloam
