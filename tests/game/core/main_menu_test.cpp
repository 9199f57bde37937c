/*
 * Loads the main menu over prepared preferences, a progress file or a cloud save, works it with a
 * virtual pad and checks which scene the player is sent to and what is stored on the way.
 * Preferences and the file are prepared before the scene loads; the cloud save is put in while the
 * menu is already open, before the press that leads to the offer of it. The chosen destination is
 * read from the stored "loc".
 */
#include "game/core/file_based_prefs.h"
#include "game/core/main_menu_manager.h"
#include "game/saving/saving_data.h"
#include "game/ui/music_controller.h"
#include "platform/common/calendar.h"
#include "platform/common/text.h"
#include "platform/input/virtual_input.h"
#include "platform/services/game_services.h"
#include "platform/widgets/widgets.h"
#include "support/world_test.h"

namespace gloam {
namespace {

using Prefs = FileBasedPrefs;

class MainMenuTest : public WorldTest {
protected:
    void Open(std::initializer_list<std::pair<const char*, int>> stored = {}) {
        for (const auto& [key, value] : stored) Prefs::SetInt(key, value);
        // Read before the load: a music controller left by an earlier visit means that the title
        // has been shown, and then the wait of 1.1 seconds below is skipped.
        const bool showsTitle = !MusicController::Instance;
        LoadScene("mainMenu");
        menu = Scene::FindComponent<MainMenuManager>();
        if (showsTitle) RunFor(1.1f);
    }

    // Two frames down and two up let the menu see both edges, so the same button can be pressed
    // again at once.
    void Press(PadControl button) {
        VirtualInput::Press(pad, button);
        RunFrames(2);
        VirtualInput::Release(pad, button);
        RunFrames(2);
    }

    bool HeadsFor(std::string_view scene, float seconds = 0.1f) {
        return RunUntil([&] { return Prefs::GetString("loc") == scene; }, seconds);
    }

    void PutInCloud(const std::string& document) {
        bool stored = false;
        GameServices::OpenSavedGame("backupSaveData", nullptr, [&](SavedGameStatus, SavedGame game) {
            game.data.assign(document.begin(), document.end());
            GameServices::CommitSavedGame(game, [&](SavedGameStatus, const SavedGame&) { stored = true; });
        });
        // The callbacks write to a local of this function, so it has to stay here until they have
        // run.
        ASSERT_TRUE(RunUntil([&] { return stored; }));
    }

    Ref<MainMenuManager> menu;
    const PadId pad = VirtualInput::PlugPad();
};

TEST_F(MainMenuTest, ANewPlayerChoosesALanguageAndStartsAtOnce) {
    Open();
    RunFor(0.5f);
    Press(PadControl::dpadRight);
    Press(PadControl::a);
    ASSERT_TRUE(HeadsFor("_tutorial_light", 0.5f));
    EXPECT_EQ(Prefs::GetInt("lang"), 1);
    EXPECT_EQ(Prefs::GetInt("gems"), 50);
    EXPECT_EQ(Prefs::GetInt("bld_base"), 1);
    EXPECT_EQ(Prefs::GetInt("year"), Calendar::Now().year - 1);
    EXPECT_EQ(Warnings(), std::vector<std::string>{}) << "an empty cloud is no fault";
}

TEST_F(MainMenuTest, DecliningAFoundSaveStartsAProperNewGame) {
    Open();
    RunFor(0.5f);
    PutInCloud(
        R"({"date_day":5,"date_month":3,"date_year":2024,"date_hour":14,"date_minute":7,"buildingsLvls":[20,3]})");
    Press(PadControl::a);
    ASSERT_TRUE(RunUntil([&] { return menu->LoadWarning->ActiveSelf(); }, 1));
    // The guild level is the sum of the building levels, 20 + 3, and the minute is padded to two
    // digits.
    EXPECT_TRUE(text::Contains(menu->loadWarningText->Text(), "5/3/2024 14:07, guild level 23"));
    Press(PadControl::b);
    EXPECT_TRUE(HeadsFor("_tutorial_light"));
    EXPECT_EQ(Prefs::GetInt("gems"), 50);
}

// A progress file carried to this device is offered when the saved games hold nothing for it, or nothing readable,
// rather than left for the new game's first save to overwrite.
TEST_F(MainMenuTest, AProgressFileIsOfferedWhenTheCloudHasNoneForIt) {
    for (const char* cloud : {"", "not a document"}) {
        SCOPED_TRACE(cloud);
        files::WriteText(SavingData::FilePath(),
                         R"({"date_day":9,"date_month":4,"date_year":2025,"date_hour":8,"date_minute":30,)"
                         R"("buildingsLvls":[11,4]})");
        Open();
        RunFor(0.5f);
        PutInCloud(cloud);
        Press(PadControl::a);
        ASSERT_TRUE(RunUntil([&] { return menu && menu->LoadWarning->ActiveSelf(); }, 1)) << "the file was not offered";
        EXPECT_TRUE(text::Contains(menu->loadWarningText->Text(), "9/4/2025 8:30, guild level 15"));
        menu->LoadComplete();
        RunFor(0.5f);
        EXPECT_EQ(Prefs::GetInt("day"), 9) << "the file was not loaded";
        TakeErrors();
        // Loading has stored the file's progress; without clearing it the second pass would not
        // open as a new player.
        Prefs::DeleteAll();
    }
}

TEST_F(MainMenuTest, AReturningPlayerGoesToTheBaseWithUpgradedProgress) {
    Open({{"bld_base", 1},
          {"tutorialCheck", 1},
          {"curDeep", 9},
          {"bld_attributes", 4},
          {"bld_trader", 3},
          {"bld_arch", 1}});
    EXPECT_TRUE(HeadsFor("Base"));
    Open();
    // With no run to resume, the depth of 9 falls back to 1; ASavedRunIsResumedWhereItWas keeps
    // its 4.
    for (const auto& [key, value] : {std::pair{"curDeep", 1},
                                     {"bld_attributes", 5},
                                     {"bld_campChance", 3},
                                     {"bld_campLevel", 2},
                                     {"maxRaids_showCommunity", 15}}) {
        EXPECT_EQ(Prefs::GetInt(key), value) << key;
    }
}

TEST_F(MainMenuTest, ASavedRunIsResumedWhereItWas) {
    // Open stores only numbers, so the two names go in beforehand.
    Prefs::SetString("loc", "test_arena");
    Prefs::SetString("prevLocation", "floor_crypt");
    Open({{"bld_base", 1}, {"NeedLoading", 1}, {"curDeep", 4}});
    Press(PadControl::a);
    Press(PadControl::b);  // Too late.
    EXPECT_TRUE(RunUntil([] { return Scene::Name() == "_loadingScreen"; }, 1));
    EXPECT_TRUE(RunUntil([] { return Scene::Name() == "test_arena"; }, 2));
    EXPECT_EQ(Prefs::GetString("prevLocation"), "floor_crypt");
    EXPECT_EQ(Prefs::GetInt("curDeep"), 4);
}

TEST_F(MainMenuTest, DecliningToResumeDropsTheAutosaveToo) {
    Open({{"bld_base", 1}, {"NeedLoadingAutosave", 1}});
    // The first press declines the run and clears its flag. That brings up the tutorial question,
    // which the second press declines as well, and only then does the player reach the base.
    Press(PadControl::b);
    EXPECT_EQ(Prefs::GetInt("NeedLoadingAutosave"), 0);
    ASSERT_TRUE(menu->LoadTutorialWarn->ActiveSelf());
    Press(PadControl::b);
    EXPECT_TRUE(HeadsFor("Base"));
}

}  // namespace
}  // namespace gloam
