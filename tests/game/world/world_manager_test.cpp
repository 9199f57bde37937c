/*
 * Checks the world map through stored preferences: a test stores progress and kept runs, opens the
 * map, presses its buttons and compares what has been stored in return. The map takes up its data
 * on opening, so the values have to be in place before OpenMap. The last tests turn to the queue
 * of tower locations, the start of a tower run and the wording of a floor preview.
 */
#include "game/world/world_manager.h"

#include "game/base/home_test.h"
#include "game/core/texts.h"
#include "game/player/key_binding.h"
#include "game/world/location_preview.h"
#include "game/world/locations_class.h"
#include "game/world/tower_game_mods_manager.h"
#include "game/world/tower_map_manager_ui.h"
#include "game/world/world_map_tabs.h"
#include "platform/input/virtual_input.h"
#include "platform/reflect/json.h"
#include "platform/render/bitmap.h"
#include "platform/render/screen.h"
#include "platform/widgets/widgets.h"

namespace gloam {
namespace {

class WorldMapTest : public HomeTest {
public:
    WorldManager& OpenMap() { return Open<WorldManager>("world"); }

    // A kept run consists of two entries that must agree: the run itself as JSON under the
    // player's slot, and its floor under slot and card. KeepRun(0, "floor_prison", 4, 3) stores 3
    // as CurDeepChar_0_location_4.
    static void KeepRun(int slot, std::string scene, int card, int floor) {
        Dung kept;
        kept.locationName = std::move(scene);
        Prefs::SetString(Format("NeedLoading_ReturnToTheFortress_{0}", slot), ToJson(kept));
        Prefs::SetInt(Format("CurDeepChar_{0}_location_{1}", slot, card), floor);
    }
};

TEST_F(WorldMapTest, TheCardsStandAtTheirStoredIndexes) {
    using enum Locations;
    const WorldManager& world = OpenMap();
    ASSERT_EQ(Count(world.locationsList), 16);
    // The index of a card is part of stored keys such as CurDeepChar_0_location_4, so moving a
    // card would attach old saves to another place.
    const std::pair<int, Locations> endless[] = {{1, crypt},     {2, catacombs}, {5, prison},    {7, tomb},
                                                 {9, waterDung}, {12, ruins},    {14, dirtDung}, {15, obsidianTower}};
    for (const auto& [card, location] : endless) {
        EXPECT_TRUE(world.locationsList[card]->Endless && world.locationsList[card]->location == location) << card;
    }
    // With nothing stored two places count as found, and the total is one less than the number of
    // cards.
    EXPECT_EQ(world.locationsCounter->Text(), "Places found: 2 of 15");
}

TEST_F(WorldMapTest, AKeptStoryRunIsSelectedAndContinued) {
    Store({{"prison", 1}});
    KeepRun(0, "floor_prison", 4, 3);
    OpenMap().ButStartGame();
    // No card is clicked: the map picks card 4 by itself from the kept run. That is the story
    // prison, the endless one being card 5, hence Endless 0 and the kept floor 3.
    ExpectStored({{"CurLocation_0", 4}, {"curDeep", 3}, {"Endless", 0}});
    EXPECT_EQ(Prefs::GetString("locationStringBckp"), "floor_prison");
}

TEST_F(WorldMapTest, AKeptEndlessRunIsOfferedToBeContinued) {
    Store({{"catacombs", 1}, {"cryptEndless", 12}, {"CurLocation_0", 1}});
    KeepRun(0, "floor_crypt", 1, 7);
    WorldManager& world = OpenMap();
    Label& onward = *world.btn_Next->GetComponentInChildren<Label>();
    EXPECT_EQ(onward.Text(), "<size=24>CONTINUE\n</size>");
    EXPECT_EQ(world.but_rating->GetComponent<Image>()->color, Color(0.27f, 0.27f, 0.27f, 1));
    // Card 0 has no kept run, so the same label changes from continuing to starting.
    world.ButtonLocation(0);
    EXPECT_EQ(onward.Text(), "START");
}

// The rating button is drawn darker than its neighbour, yet its face must not sink to black.
TEST_F(WorldMapTest, TheRatingButtonIsDimmedYetStillReads) {
    Store({{"catacombs", 1}, {"cryptEndless", 12}, {"CurLocation_0", 1}});
    WorldManager& world = OpenMap();
    // Lets the map be laid out and drawn before the picture is taken.
    RunFrames(2);
    const Bitmap screen = Screen::Capture();
    // A point of the face between the edge and the caption.
    const auto face = [&](Ref<SceneObject> button) {
        // A box at x 100 that is 200 wide is sampled at x 116, halfway up.
        const Rect box = Widget::Of(button)->ScreenRect();
        const Pixel seen = screen.At(static_cast<int>(box.x + box.width * 0.08f), static_cast<int>(box.Center().y));
        // Weights the channels by how bright they look to the eye; the weights add up to 1, so the
        // result stays on the scale of the channels.
        return 0.2126f * seen.r + 0.7152f * seen.g + 0.0722f * seen.b;
    };
    const float rating = face(world.but_rating);
    const float coop = face(world.CoopButton);
    // The neighbour serves as the measure instead of a fixed brightness: if its face reads 120,
    // the rating button must exceed 90.
    EXPECT_GT(rating, coop * 0.75f) << rating << " beside " << coop;
}

// The details place the kind of place on the sheet of its story, between the story and the lower flourish.
TEST_F(WorldMapTest, AnEndlessCardsKindStandsBetweenItsStoryAndTheFlourish) {
    Store({{"catacombs", 1}, {"cryptEndless", 12}});
    WorldManager& world = OpenMap();
    world.ButtonLocation(1);
    RunFrames(2);
    EXPECT_EQ(world.locationPrice->Text(), Localize("UI/Words/EndlessDungeon"));
    const Rect kind = Widget::Of(world.locationPrice->Owner())->ScreenRect();
    const Rect story = Widget::Of(world.locationDesc->Owner())->ScreenRect();
    const Rect flourish = Widget::Of(world.locationDesc->Owner()->Parent()->Find("Below"))->ScreenRect();
    EXPECT_EQ(Widget::Of(world.locationPrice->Owner())->Size().y, 52);
    // Screen heights grow upwards here, so the story is on top, the kind below it and the flourish
    // at the bottom. Touching edges are allowed.
    EXPECT_LE(kind.Max().y, story.Min().y);
    EXPECT_GE(kind.Min().y, flourish.Max().y);
}

TEST_F(WorldMapTest, OneUnreadableRunLeavesTheOtherPlayersAlone) {
    VirtualInput::PlugPad();
    // This first opening serves to bring in the second player. The runs are stored after it and
    // taken up by the second opening.
    OpenMap();
    KeyBinding::Instance->TrySetGamepadAsSecondPlayer();
    KeyBinding::Instance->AddPlayer();
    Store({{"curCharAlt", 1}, {"CurDeepChar_0_location_0", 2}});
    // Text that cannot be parsed as JSON. The run of slot 0 is given up, which sets its floor from
    // 2 to -1, while slot 1 keeps its floor 4.
    Prefs::SetString("NeedLoading_ReturnToTheFortress_0", "{broken");
    KeepRun(1, "floor_catacombs", 0, 4);
    OpenMap();
    ExpectStored({{"CurDeepChar_0_location_0", -1}, {"CurDeepChar_1_location_0", 4}});
}

TEST_F(WorldMapTest, ADeepStartIsRepeatedByARestart) {
    Store({{"cryptEndless", 12}, {"CurLocation_0", 1}});
    WorldManager& world = OpenMap();
    // A record of 12 in the endless crypt opens the start from floor 10 but not the one from 25.
    EXPECT_TRUE(world.tabs->but10->interactable);
    EXPECT_FALSE(world.tabs->but25->interactable);
    world.ButtonStartDeep(10);
    ExpectStored({{"addClearedFloors_0_1", 10}, {"curDeep", 10}, {"Endless", 1}});

    // The depth is overwritten with 1, so the 10 expected below cannot simply be left over from
    // the first start.
    Store({{"reloadDung", 1}, {"curDeep", 1}});
    LoadScene("world");
    ExpectStored({{"curDeep", 10}, {"Endless", 1}});
    EXPECT_TRUE(RunUntil([] { return Scene::Name() == "floor_crypt"; }, 20));
}

TEST_F(WorldMapTest, TheQueueSettlesClashesAndIsTakenInTurn) {
    using enum Locations;
    // Tomb and ruins claim the same place, -5; ruins gives way to -6 and dirtDung moves to -7. The
    // four locations with negative values are not dealt, so after the other three the turn comes
    // round to catacombs again.
    Store({{"towerLocs_crypt", -2}, {"towerLocs_tomb", -5}, {"towerLocs_ruins", -5}, {"towerLocs_dirtDung", -1}});
    for (const Locations expected : {catacombs, prison, waterDung, catacombs}) {
        EXPECT_EQ(WorldManager::GetNextLocation(), expected);
    }
    ExpectStored({{"towerLocs_prison", 3}, {"towerLocs_ruins", -6}, {"towerLocs_dirtDung", -7}});
}

TEST_F(WorldMapTest, ATowerRunStartsWithItsModifiersAndFloors) {
    Store({{"obsidianTowerEndless", 1},
           {"tower_locationStartFloor", 2},
           {"tower_locationSize", 7},
           {"towerMods_Darkness", 3},
           {"towerMods_temp_Darkness", 3},
           {"towerMods_MobsMany", 3},
           {"towerMods_temp_MobsMany", 3}});
    OpenMap().tower->But_StartGame();
    ExpectStored(
        {{"CurLocation_0", 15}, {"curDeep", 10}, {"addClearedFloors_0_15", 10}, {"ObsidianTowerMode_NextDeep", 12}});
    // The same bonus appears as the fraction 0.25 before the run and as 25 percent inside it.
    // Entering the arena makes the run's own manager work it out from the stored modifiers, one
    // entry in the pause list for each of the two.
    EXPECT_FLOAT_EQ(Prefs::GetFloat("towerModifiersValue"), 0.25f);

    Enter();
    RunFrames(2);
    const Ref<TowerGame_ModsManager> mods = Game().GetComponent<TowerGame_ModsManager>();
    EXPECT_EQ(mods->GetModifiersBonus(), 25);
    EXPECT_EQ(mods->pauseModsRoot->ChildCount(), 2);
}

TEST_F(WorldMapTest, APreviewWordsItsFloors) {
    // A first floor of 1 and a last floor of 99 mean no limit on that side: 1 to 5 is worded as
    // "5-", 3 to 99 as "3+", and 1 to 99 leaves the text empty.
    const std::tuple<int, int, std::string> cases[] = {
        {1, 5, "5-"}, {3, 99, "3+"}, {3, 8, "3-8"}, {4, 4, "4"}, {1, 99, ""}};
    for (const auto& [first, last, text] : cases) {
        const Ref<LocationPreview> tile = Spawn<LocationPreview>("location_preview");
        tile->Initialize(first, last, {});
        EXPECT_EQ(tile->floorText->Text(), text);
    }
}

}  // namespace
}  // namespace gloam
