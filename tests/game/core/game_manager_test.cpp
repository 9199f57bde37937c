/*
 * Exercises the game manager inside a live test location and reads the outcome from its fields,
 * its widgets and the stored preferences. A test usually enters a location, spawns heroes or
 * monsters and then calls the manager as a button or a death would. Much of the work is spread
 * over frames, so RunFor, RunFrames and RunUntil move the world on before such a result is read.
 * Many tests turn on the screen state and the time scale, which a closing screen has to put back
 * as it found it.
 */
#include "game/combat/range_trigger.h"
#include "game/core/character_statistic_database.h"
#include "game/core/i_fixed_update.h"
#include "game/items/item_drop.h"
#include "game/items/so_item_ring.h"
#include "game/player/ui_right_top_bar.h"
#include "game/ui/music_controller.h"
#include "game/ui/popup_events_manager.h"
#include "game/ui/warning_consumable.h"
#include "platform/audio/audio_source.h"
#include "platform/input/virtual_input.h"
#include "platform/scene/app.h"
#include "platform/widgets/widgets.h"
#include "support/location_test.h"

namespace gloam {
namespace {

using GameManagerTest = LocationTest;

TEST_F(GameManagerTest, EveryScreenStopsTheWorldUntilPlayResumes) {
    struct Ticker : IFixedUpdate {
        void FixedUpdateFunction() override { ++ticks; }
        int ticks = 0;
    } ticker;
    Enter();
    Game().FixedUpdateList().push_back(&ticker);
    using enum ScreenStates;
    for (const ScreenStates state : {PAUSE, INVENTORY, DEATHSCREEN, INPUT_SETTINGS, OTHER}) {
        const int ticks = ticker.ticks;
        const float timer = Game().timer;
        Game().ChangeState(state);
        RunFor(0.2f);
        EXPECT_EQ(ticker.ticks, ticks);
        EXPECT_EQ(Game().timer, timer);
        Game().ChangeState(GAME);
        RunFor(0.2f);
        // 0.2 seconds hold ten fixed steps of 0.02; the tolerance of one allows for where the
        // frames fall against the steps.
        EXPECT_NEAR(ticker.ticks, ticks + 10, 1);
    }

    // The loop left the state at GAME, so the scale of 1 shows that with these two values the
    // inventory no longer stops time.
    Prefs::SetInt("ObsidianTowerMode", 1);
    Prefs::SetInt("towerMods_DisableInvPause", 3);
    Game().ChangeState(INVENTORY);
    EXPECT_EQ(Time::Scale(), 1);
}

TEST_F(GameManagerTest, ThePauseButtonIsDebouncedAndStepsBackFromTheSettings) {
    Enter();
    Game().ShowPauseMenu(0);
    // No time passes between the two calls. If the second one counted, it would step straight back
    // from PAUSE to GAME.
    Game().ShowPauseMenu(0);
    EXPECT_EQ(Game().screenState, ScreenStates::PAUSE);
    EXPECT_FALSE(Game().ButtonExitAndSave->interactable);
    Game().ShowSettings(true);
    for (const ScreenStates next : {ScreenStates::PAUSE, ScreenStates::GAME}) {
        // The wait outlasts the debounce, so each call counts: the first closes the settings and
        // stays on PAUSE, the second returns to GAME.
        RunFor(0.35f);
        Game().ShowPauseMenu(0);
        EXPECT_EQ(Game().screenState, next);
        EXPECT_FALSE(Game().SettingsGO->ActiveSelf());
    }
}

TEST_F(GameManagerTest, OnlyANewPlayerIsGreeted) {
    Enter("location: catacombs");
    EXPECT_TRUE(Game().HelloWorldGo->ActiveSelf());
    EXPECT_FLOAT_EQ(Time::Scale(), 0.025f);
    Enter("location: catacombs");
    EXPECT_FALSE(Game().HelloWorldGo->ActiveSelf());
    EXPECT_EQ(Time::Scale(), 1);
}

TEST_F(GameManagerTest, GainsAreScaledAndThenCountedUp) {
    Prefs::SetInt("ObsidianTowerMode", 1);
    Prefs::SetFloat("towerModifiersValue", 0.5f);
    Prefs::SetInt("money", 1000);
    Enter();
    SpawnHero()->getGoldModEffect = 15;
    // With both bonuses in place a gain of 10 arrives as 16. The loss of 50 is taken unscaled
    // although it passes the same flag, and 284 without the flag is added as it is: 16 - 50 + 284
    // = 250 pending.
    Game().AddMoney(10, true, false);
    EXPECT_EQ(Game().moneyMod, 16);
    Game().AddMoney(-50, true, false);
    Game().AddMoney(284, false, false);
    Game().AddCrystall(-25, false);
    // Only gains enter this counter, so the loss is left out: 16 + 284 = 300.
    EXPECT_EQ(Game().coinsCounter, 300);
    EXPECT_EQ(Prefs::GetInt("gems"), -25);

    RunFor(0.45f);
    EXPECT_EQ(Game().moneyModText->Text(), "+250");
    RunUntil([] { return Game().moneyMod != 250; });
    // Each frame moves a tenth of the pending sum, rounded down, and single coins once less than
    // 100 is left. The RunUntil above has already consumed the first step of 25, so 225 remain: 22
    // leaves 203, 20 leaves 183, and so on down to 11, which leaves 99 and starts the ones.
    for (const int counted : {22, 20, 18, 16, 14, 13, 12, 11, 1, 1}) {
        const int before = Game().curMoney;
        RunFrames();
        EXPECT_EQ(Game().curMoney - before, counted);
    }
    Game().ForceUpdateGoldAndGems();
    EXPECT_EQ(Game().curMoneyText->Text(), "1,250");
    EXPECT_EQ(Game().curGems, -25);
}

TEST_F(GameManagerTest, FindsHeroesByPlayerAndByDistance) {
    Enter();
    const Ref<Character> first = SpawnHero({4, 4});
    const Ref<Character> second = SpawnHero({16, 4}, 1);
    // Spawning has already listed both heroes; adding one again must not duplicate it.
    Game().Player_Add(first);
    EXPECT_EQ(Game().playerList.size(), 2u);
    EXPECT_EQ(Game().Player_Mine(), first);
    EXPECT_EQ(Game().Player_Mine(1), second);
    EXPECT_FALSE(Game().Player_Mine(2));
    EXPECT_EQ(Game().Player_Nearest({15, 4}), second);
    EXPECT_EQ(Prefs::GetInt("newDungeon"), 1);

    second->Owner()->SetActive(false);
    EXPECT_EQ(Game().Player_Nearest({15, 4}), first);
    EXPECT_EQ(Game().Players_Died(), GameManager::Heroes{second});
    DestroyNow(first->Owner());
    // With the first player's hero destroyed, the default lookup falls back to the remaining one,
    // even though it is inactive.
    EXPECT_EQ(Game().Player_Mine(), second);
}

TEST_F(GameManagerTest, MonstersNearTheStartAreCalmed) {
    Enter();
    SpawnHero({5, 12});
    const auto brainAt = [&](Vec2 place) { return SpawnMonster(place)->GetComponent<AIController>(); };
    // The first two stand equally far from the hero, 4 units, yet end at 2 and 3, so distance
    // alone does not decide the new range. The last, more than 13 units away, keeps its 6.
    const std::array brains{brainAt({9, 12}), brainAt({5, 8}), brainAt({11.5f, 12}), brainAt({15, 3})};
    for (const Ref<AIController>& brain : brains) brain->agrRange = 6;
    Game().Recalculate_AI_Range();
    for (int i = 0; const float range : {2, 3, 3, 6}) EXPECT_FLOAT_EQ(brains[i++]->agrRange, range);
}

TEST_F(GameManagerTest, TheLastMonsterClearsTheFloorOnce) {
    Prefs::SetInt("Endless", 1);
    Prefs::SetInt("addClearedFloors_0_0", 9);
    Enter();
    SpawnHero();
    const Ref<Mob> killed = SpawnMonster();
    const Ref<Mob> fled = SpawnMonster({4, 3});
    Game().AddMob(killed->GetComponent<AIController>());
    Game().CheckMobsOnFloor(killed->Owner(), true, false);
    RunFor(0.1f);
    EXPECT_EQ(Game().mobCountText->Text(), "1/2");
    EXPECT_FALSE(Game().floorWasCleared);

    // The last argument marks a monster that went without being killed: it empties the floor, yet
    // KilledMonsters stays at 1. Asking again on the next line must not count the floor twice.
    Game().CheckMobsOnFloor(fled->Owner(), true, true);
    Game().CheckFloorIsCleared();
    EXPECT_EQ(Game().tmp_messageText->Text(), "FLOOR CLEARED");
    for (const auto& [key, value] : {std::pair{"KilledMonsters", 1},
                                     {"statsMain_char0_killedCreatures", 1},
                                     {"statsMain_char0_floorsCleared", 1},
                                     {"thisIsClear", 1},
                                     {"cryptEndless", 10}}) {
        EXPECT_EQ(Prefs::GetInt(key), value) << key;
    }
}

TEST_F(GameManagerTest, ABossEndsTheFightWithoutClearingTheArena) {
    Enter("BossArena: true, bossArenaGridSize: [20, 14]");
    const Ref<Character> hero = SpawnHero();
    const Ref<Mob> boss = SpawnMonster();
    boss->mobPriority = MobPriority::boss;
    hero->SetHP_cur(1);
    Game().CheckMobsOnFloor(boss->Owner(), true, false);
    Game().CheckFloorIsCleared();
    EXPECT_EQ(hero->HP_cur(), hero->HP_max());
    EXPECT_EQ(Prefs::GetInt("thisIsClear"), 1);
    EXPECT_FALSE(Game().floorWasCleared);
}

TEST_F(GameManagerTest, RankedMonstersSpillGemsOneAFrame) {
    Enter();
    SpawnHero();
    const Ref<Mob> elite = SpawnMonster();
    RunFrames();
    elite->mobPriority = MobPriority::elite;
    elite->upper = MobUppers::normal;
    const auto gems = [] { return Count(Scene::FindComponents<ItemDrop>()); };
    Random::Script({-3, 2});  // The second roll: 2 x 1.2 + 2 is 4, and 4 x 1.3 rounds up to 6.
    Game().CreateLoot({}, elite);
    // One gem falls within the call itself and the other five over the following frames.
    EXPECT_EQ(gems(), 1);
    RunFrames(10);
    EXPECT_EQ(gems(), 6);

    elite->upper = MobUppers::demonic;
    Random::Script({-3, 2});
    Game().CreateLoot({}, elite);
    RunFrames(10);
    // The six earlier gems still lie there, so the same rolls give the demonic monster only two.
    EXPECT_EQ(gems(), 8);
}

TEST_F(GameManagerTest, ItemsMatchByNameAndQuality) {
    // Each call makes a new asset, so a lookup with a fresh ring can match only by name and
    // quality, not by identity.
    const auto ring = [](Qualities quality) {
        const auto item = MakeAsset<SO_ItemRing>();
        item->Name = "Ring";
        item->Quality = quality;
        return Shared<SO_Item>(item);
    };
    const std::vector<Shared<SO_Item>> rings{
        ring(Qualities::RARE3), ring(Qualities::COMMON1), {}, ring(Qualities::RARE3)};
    std::vector<Shared<SO_Item>> list = rings;
    // With false a single match goes, and it is the last one: the entry at index 3 is dropped
    // while the equal one at index 0 stays. The empty entry has to be passed over.
    GameManager::RemoveItemFromList(list, ring(Qualities::RARE3), false);
    EXPECT_EQ(list, (std::vector{rings[0], rings[1], rings[2]}));
    GameManager::RemoveItemFromList(list, ring(Qualities::RARE3), true);
    EXPECT_FALSE(GameManager::ListContainsItem(list, rings[0]));
    EXPECT_TRUE(GameManager::ListContainsItem(list, rings[1]));
}

TEST_F(GameManagerTest, FreePlacesKeepClearOfWalls) {
    Enter();
    for (int i = 0; i < 50; ++i) {
        // The distance has to lie between 1 and 1.5, which is 1.25 plus or minus 0.25, with 0.001
        // left for rounding.
        EXPECT_NEAR(Distance(GameManager::GetPositionAround(kCentre, 1, 1.5f, 0), kCentre), 1.25f, 0.251f);
        const Vec2 inCorner = GameManager::GetPositionAround({2, 2}, 1, 1.5f, 0);
        EXPECT_GE(std::min(inCorner.x, inCorner.y), 1.89f);
    }
    // A found place would be at least 1 unit away, so getting the centre back means that none was
    // found here.
    EXPECT_EQ(GameManager::GetPositionAround({1, 1}, 1, 1.5f, 0), Vec2(1, 1));
}

TEST_F(GameManagerTest, TheSkillButtonsKeepTheirStoredLook) {
    Prefs::SetFloat("butSkillScale", 0.75f);
    Prefs::SetFloat("butSkillAlpha", 0.5f);
    Enter();
    Game().LoadStickSettings();
    const Ref<Image> button = Game().skillsButtons[0];
    EXPECT_FLOAT_EQ(button->Owner()->LocalScale().x, 1.25f);
    EXPECT_FLOAT_EQ(button->color.a, 0.3f);

    Game().skillsButtonsSize->SetValue(1);
    EXPECT_FLOAT_EQ(button->Owner()->LocalScale().x, 1.75f);
    EXPECT_EQ(Prefs::GetFloat("butSkillScale"), 1);
    EXPECT_EQ(Prefs::GetFloat("butSkillAlpha"), 0.5f);
    Game().StickSettingsReset();
    EXPECT_EQ(Prefs::GetFloat("butSkillAlpha"), Game().defaultSkillAlpha);
}

TEST_F(GameManagerTest, APauseOverTheGreetingOrAnEventPopupLeavesTheWorldHeld) {
    Enter("location: catacombs");
    Game().ChangeState(ScreenStates::PAUSE);
    Game().Continue();
    EXPECT_FLOAT_EQ(Time::Scale(), 0.025f);
    // Closed before the popup opens, so that only the popup can hold the time below.
    Game().HelloWorldClose();

    PopupEventsManager::Instance()->ShowPopup("Well done", "Have this", Shared<SO_Item>());
    Game().ChangeState(ScreenStates::PAUSE);
    Game().Continue();
    EXPECT_EQ(Time::Scale(), 0);
    PopupEventsManager::Instance()->ClosePopup();
    EXPECT_EQ(Time::Scale(), 1);
}

TEST_F(GameManagerTest, LosingFocusNeverStartsTheWorldBehindAScreen) {
    Enter();
    SpawnHero();
    Game().ShowChestScreen("", 0);
    App::SetFocus(false);
    App::SetFocus(true);
    Game().Continue();
    EXPECT_FALSE(Game().ChestScreen->ActiveSelf());

    Game().ShowGetSkillsScreen();
    App::SetFocus(false);
    App::SetFocus(true);
    EXPECT_FALSE(Game().PauseGO->ActiveSelf());
    EXPECT_EQ(Time::Scale(), 0);
}

TEST_F(GameManagerTest, ThePurseGivesTheTopBarBackAfterHiring) {
    Enter();
    // Set before the purse opens, because this is the state that hiring has to restore.
    Game().rightBar->cur_state = UI_RightTopBar::States::quests;
    Game().ShowGoldAndGems(true);
    Game().ShowHiringScreen(true);
    Game().HiringBuy();
    EXPECT_FALSE(Game().showGems);
    EXPECT_EQ(Game().rightBar->cur_state, UI_RightTopBar::States::quests);
}

TEST_F(GameManagerTest, AQuestionEndsWithTheScreenThatAskedIt) {
    Enter();
    SpawnHero();
    Game().ShowInventory(0);
    int sold = 0;
    Game().WarningConsumable->ShowWarning(
        "Sell", {}, "Sell", 1, 5, [&](int count) { sold = count; }, nullptr);
    // The second call closes the inventory and with it the question, so a confirmation arriving
    // afterwards must not reach the callback.
    Game().ShowInventory(0);
    Game().WarningConsumable->BtnConfirm();
    EXPECT_EQ(sold, 0);
}

// The pad moves the amount picker by one move a frame: a step down, else a step up, else leaving.
TEST_F(GameManagerTest, TheAmountPickerTakesOneOfItsPadsMovesInAFrame) {
    Enter();
    SpawnHero();
    const PadId pad = VirtualInput::PlugPad();
    WarningConsumable& picker = *Game().WarningConsumable;
    bool closed = false;
    picker.ShowWarning(
        "Sell", {}, "Sell", 1, 5, [](int) {}, [&] { closed = true; });
    picker._slider->SetValue(3);
    RunFor(0.2f);
    using enum PadControl;
    // The first pair steps from 3 to 2 and ignores the request to leave. The second starts from
    // that 2 and goes down to 1, since down wins over up. Both buttons stay held for two frames,
    // yet each pair moves the amount once.
    for (const auto& [first, second, amount] : {std::tuple(dpadLeft, b, 2), {dpadRight, dpadLeft, 1}}) {
        VirtualInput::Press(pad, first);
        VirtualInput::Press(pad, second);
        RunFrames(2);
        VirtualInput::Release(pad, first);
        VirtualInput::Release(pad, second);
        RunFrames(2);
        EXPECT_EQ(picker._slider->value, amount);
        EXPECT_FALSE(closed);
    }
    VirtualInput::Press(pad, b);
    RunFrames(2);
    VirtualInput::Release(pad, b);
    EXPECT_TRUE(closed);
}

TEST_F(GameManagerTest, NoScreenOutlastsOrDisplacesTheResults) {
    // These values keep time running behind the inventory, so the death can play out while it is
    // open.
    Prefs::SetInt("ObsidianTowerMode", 1);
    Prefs::SetInt("towerMods_DisableInvPause", 3);
    Enter();
    const Ref<Character> hero = SpawnHero();
    Game().ShowInventory(0);
    Game().CharacterDeath(hero);
    ASSERT_TRUE(RunUntil([] { return Game().screenState == ScreenStates::DEATHSCREEN; }));
    EXPECT_FALSE(Game().InventoryGO->ActiveSelf());
    Game().ShowHiringScreen(false);
    EXPECT_EQ(Game().screenState, ScreenStates::DEATHSCREEN);

    Enter();
    RunFor(1.5f);
    EXPECT_TRUE(MusicController::Instance->AS->IsPlaying()) << "the next run has music again";
}

}  // namespace
}  // namespace gloam
