/*
 * Works the tower's screen as a player would: choosing a start floor, rearranging the queue of
 * places, buying modifiers, and finally playing a run through that queue. What the screen accepts
 * goes into the store, and the run reads it from there. Each test therefore stores its starting
 * state before it opens the screen.
 */
#include "game/world/tower_map_manager_ui.h"

#include "game/base/home_test.h"
#include "game/ui/menu_tools.h"
#include "game/world/tower_map_mod_item.h"
#include "game/world/tower_mod.h"
#include "game/world/world_manager.h"
#include "game/world_objects/uo_move_to_location.h"
#include "game/world_objects/uo_stairs.h"
#include "platform/input/virtual_input.h"
#include "platform/reflect/json.h"
#include "platform/widgets/widgets.h"

namespace gloam {
namespace {

class TowerScreenTest : public HomeTest {
public:
    // The tower card is the chosen location, so starting from the world map opens the tower's
    // screen. The record of 12 floors limits the start floors on offer.
    TowerScreenTest() { Store({{"obsidianTowerEndless", 12}, {"CurLocation_0", WorldManager::kTowerCard}}); }

    TowerMapManagerUI& OpenTower() {
        WorldManager& world = Open<WorldManager>("world");
        world.ButStartGame();
        return *world.tower;
    }

    // A positive floor leaves a run to be continued there; otherwise the saved run is emptied and
    // the next start is a fresh one.
    static void KeepRunAt(int floor) {
        Dung kept;
        kept.endlessDung = true;
        Prefs::SetString("NeedLoading_ReturnToTheFortress_0", floor > 0 ? ToJson(kept) : "");
        Prefs::SetInt("CurDeepChar_0_location_15", floor);
    }
};

TEST_F(TowerScreenTest, ContinuingLeavesTheStartFloorOfTheNextFreshRun) {
    KeepRunAt(17);
    // The kept floor comes first. After it stand the start floors within the record of 12, so the
    // list ends at the 10th.
    TowerMapManagerUI& kept = OpenTower();
    EXPECT_EQ(kept.dd_locationStartFloor->options,
              (std::vector<std::string>{"17th floor (Now)", "1st floor", "5th floor", "10th floor"}));
    kept.dd_locationStartFloor->SetValue(2);
    kept.SelectLocationStartFloor();
    ExpectStored({{"curDeep", 5}});
    kept.dd_locationStartFloor->SetValue(0);
    kept.SelectLocationStartFloor();
    ExpectStored({{"curDeep", 17}});

    KeepRunAt(-1);
    // The fresh run starts at 5, the floor picked from the list. Going back to the kept run set
    // curDeep to 17 but did not replace that choice.
    OpenTower().But_StartGame();
    ExpectStored({{"curDeep", 5}});
}

TEST_F(TowerScreenTest, TheQueueChangesOnlyWhenAccepted) {
    TowerMapManagerUI& tower = OpenTower();
    // The default button is selected only after a short delay.
    EXPECT_NE(Selection::Current(), tower.defaultSelection);
    RunFor(0.12f);
    EXPECT_EQ(Selection::Current(), tower.defaultSelection);
    // Cancelling comes first, so accepting starts from an untouched queue. The stored number is
    // the place in the queue, negative when switched off: prison at 3 is disabled, crypt moves
    // from 2 to 3, and prison ends as -2 and leaves the preview.
    for (const bool accepted : {false, true}) {
        tower.But_LocScreenShow();
        tower.LocScreen_ChangeActive(3, false);
        tower.LocScreen_ChangeIndex(2, false);
        accepted ? tower.But_LocScreenAccept() : tower.But_LocScreenCancel();
        ExpectStored({{"towerLocs_crypt", accepted ? 3 : 2}, {"towerLocs_prison", accepted ? -2 : 3}});
        EXPECT_EQ(tower.locationsPreviewRoot->ChildCount(), accepted ? 6 : 7);
    }
}

TEST_F(TowerScreenTest, AModifierIsPaidForOnceAndOnlyWithEnoughGems) {
    Store({{"towerMods_Rush", 1}});
    TowerMapManagerUI& tower = OpenTower();
    // The price is 500. With 499 the modifier stays locked at state 1; 1100 leaves 600 and state
    // 2; the last pass could pay again, but an owned modifier costs nothing more.
    for (const auto& [gems, left, state] : {std::tuple{499, 499, 1}, {1100, 600, 2}, {600, 600, 2}}) {
        Store({{"gems", gems}});
        tower.ModWarning_Show(Content::Load<TowerMod>("mod_Rush"));
        tower.ModWarning_Accept();
        ExpectStored({{"gems", left}, {"towerMods_Rush", state}});
    }
}

TEST_F(TowerScreenTest, ThePadsHighlightOfAModifierLiesOnAPlainBacking) {
    Store({{"input", static_cast<int>(InputTypes::GAMEPAD)}, {"towerMods_Rush", 2}, {"towerMods_LocationsGiant", 2}});
    VirtualInput::PlugPad();
    TowerMapManagerUI& tower = OpenTower();
    tower.But_ModScreenShow();
    RunFrames(2);
    const auto rows = tower.modScreenItemRoot->GetComponentsInChildren<TowerMap_ModItem>();
    ASSERT_GE(Count(rows), 2);
    // The first row holds the pad's selection and keeps a white background, while the others are
    // dimmed by half.
    EXPECT_EQ(rows[0]->image_background->color, colors::kWhite);
    for (int row = 1; row < Count(rows); ++row) EXPECT_EQ(rows[row]->image_background->color, menu::Grey(0.5f));
    const auto rush =
        std::ranges::find(rows, TowerMod::ModTypes::Rush, [](const auto& row) { return row->GetMod()->modType; });
    // Rush must not be the first row, because the selected one is not dimmed and the colour check
    // below would not apply.
    ASSERT_TRUE(rush != rows.end() && rush != rows.begin());
    EXPECT_EQ((*rush)->text_modTitle->color, (*rush)->color_disabled * menu::Grey(0.5f));
}

TEST_F(TowerScreenTest, ARunGoesThroughItsQueueWithABossBetweenPlaces) {
    // The negative number takes crypt out of the queue, so six places remain.
    Store({{"helloWorld", 1}, {"tower_locationSize", 5}, {"ObisidianTower_BossMod", 1}, {"towerLocs_crypt", -2}});
    OpenTower().But_StartGame();
    std::vector<std::string> places;
    int arenas = 0;
    while (Count(places) < 7) {
        const Ref<GameManager> left = GameManager::Instance;
        // The old manager has to be gone before the new one counts, or the loop would look at the
        // scene that it is leaving.
        ASSERT_TRUE(RunUntil([&] { return !left && GameManager::Instance; }, 30));
        RunFor(1);
        Game().Player_Mine()->Immortal = true;
        if (Contains(WorldManager::AllAvailableBosses, Scene::Name())) {
            // Each arena follows one place, so both counts agree here, and the floor number below
            // counts places without the arenas.
            EXPECT_EQ(++arenas, Count(places));
            EXPECT_EQ(Prefs::GetInt("towerBossLvlCounter"), arenas);
        } else if (Scene::Name().starts_with("floor_")) {
            places.push_back(Scene::Name().substr(6));
            EXPECT_EQ(Game().curDungLvl, Count(places));
        }
        const Ref<UO_Stairs> stairs = Scene::FindComponent<UO_Stairs>(Inactive::Include);
        stairs ? stairs->OnUse() : Scene::FindComponent<UO_Move_to_Location>(Inactive::Include)->OnUse();
    }
    // The seventh place is the first one again, since the queue starts over after six. The loop
    // ends at that place, before another arena, which leaves six arenas.
    EXPECT_EQ(places,
              (std::vector<std::string>{"catacombs", "prison", "waterDung", "tomb", "ruins", "dirtDung", "catacombs"}));
    EXPECT_EQ(arenas, 6);
}

}  // namespace
}  // namespace gloam
