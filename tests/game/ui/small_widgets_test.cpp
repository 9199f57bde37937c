/*
 * Tries the small parts of the interface one by one, most of them built from a few lines of
 * content in a scene of their own. Place wraps such a piece as the child "It" of a canvas, loads
 * the scene, runs frames and hands the object back. The tests then work it through the mouse, the
 * keys, the selection or its own methods and look at the result some frames later. Clips and
 * templates are registered with AddContent before the scene that names them is loaded.
 */
#include <filesystem>

#include "game/ui/base_changelog.h"
#include "game/ui/csv_manager.h"
#include "game/ui/help.h"
#include "game/ui/screen_effects.h"
#include "game/ui/tip_on_select.h"
#include "platform/audio/audio.h"
#include "platform/input/virtual_input.h"
#include "platform/widgets/widgets.h"
#include "support/location_test.h"

namespace gloam {
namespace {

class SmallWidgetsTest : public LocationTest {
protected:
    // The child "It" of a canvas.
    Ref<SceneObject> Place(std::string_view yaml) {
        // The counter gives each scene a name of its own, so one test can call Place several
        // times.
        const std::string name = Format("widget_scene_{0}", ++scenes_);
        // Doubled braces come out as single ones; only the name and the piece itself are filled
        // in.
        AddContent(
            Format("scene {0}: {{base: any_scene, children: {{Ui: {{base: ui_canvas, children: {{It: {1} }} }} }} }}",
                   name, yaml));
        LoadScene(name);
        RunFrames();
        return Scene::Find("Ui")->Find("It");
    }

private:
    int scenes_ = 0;
};

TEST_F(SmallWidgetsTest, TheChangelogIsOfferedOnceAndOnlyToSeasonedPlayers) {
    // Each call builds the panel anew, as a new start of the game would.
    const auto isOffered = [&] { return Place("{base: changelog}")->Find("Notes")->ActiveSelf(); };
    // Eight raids are too few and nine are enough. The version is stored even when nothing is
    // offered, so it has to be set back below to make 1.0 new again.
    Prefs::SetInt("maxRaids", 8);
    EXPECT_FALSE(isOffered());
    EXPECT_EQ(Prefs::GetString("version"), "1.0");

    Prefs::SetInt("maxRaids", 9);
    Prefs::SetString("version", "0.9");
    EXPECT_TRUE(isOffered());
    // Nine pieces, a lead and eight entries: three to a column, the lead set off by a space alone.
    EXPECT_TRUE(BaseChangelog::Instance->contentText1->text.starts_with(" The gates of the fortress are open."));
    EXPECT_TRUE(
        BaseChangelog::Instance->contentText1->text.ends_with(" - Dungeons that are new on every descent.\n\n"));
    EXPECT_TRUE(BaseChangelog::Instance->contentText2->text.starts_with(" - Bosses guard"));
    EXPECT_TRUE(BaseChangelog::Instance->contentText3->text.starts_with(" - Two players"));
    BaseChangelog::Instance->Okay();
    // Okay leaves a mark under the version's own name, which keeps the notes from being offered
    // again.
    EXPECT_EQ(Prefs::GetInt("1.0"), 1);
    EXPECT_FALSE(isOffered());
}

// The notes follow the stored choice of language, not the language that the interface happens to show.
TEST_F(SmallWidgetsTest, TheChangelogIsWrittenInTheStoredLanguage) {
    Prefs::SetInt("maxRaids", 9);
    Localization::SetLanguage(Language::english);
    // A stored 5 gives the same language as 2.
    for (const auto& [stored, language] : {std::pair{0, Language::english},
                                           {1, Language::russian},
                                           {2, Language::ukrainian},
                                           {5, Language::ukrainian}}) {
        Prefs::SetInt("lang", stored);
        Place("{base: changelog}");
        const std::string& notes = Localization::Get("UI/Changelog/Notes", language);
        // The lead is what comes before the first "- " of the notes, and the panel puts a space in
        // front of it.
        EXPECT_TRUE(BaseChangelog::Instance->contentText1->text.starts_with(" " + notes.substr(0, notes.find("- "))))
            << stored;
    }
}

// Leaving an element, by the selection or by the mouse, puts away the tip that is up, also another element's.
TEST_F(SmallWidgetsTest, LeavingAnyElementWithATipPutsAwayTheTipThatIsUp) {
    AddContent(R"(scene tip_scene: {base: any_scene, children: {Tips: {base: tips_layer}, Ui: {base: ui_canvas,
        children: {A: {Widget: {width: 200, height: 80, offset: [-400, 0]}, Image: {sprite: ui_field, hitTarget: true},
                       TipOnSelect: {locID: LockedRing}},
                   B: {Widget: {width: 200, height: 80, offset: [400, 0]}, Image: {sprite: ui_field, hitTarget: true},
                       TipOnSelect: {locID: WorldNoCoop}}}}}})");
    LoadScene("tip_scene");
    RunFrames();
    const Vec2 middleOfB = Widget::Of(Scene::Find("B"))->ScreenRect().Center();
    const auto shows = [](const char* name) {
        return TipsManager::Instance->currentSelected == Scene::Find(name)->GetComponent<TipOnSelect>();
    };
    const auto hover = [&](bool onB) {
        // The point 400 above the middle of B lies on neither element, for B is only 80 high and A
        // is far to its left.
        VirtualInput::MoveMouse(onB ? middleOfB : middleOfB + Vec2(0, 400));
        RunFrames();
    };
    const auto select = [&] {
        Selection::SetMarked(true);
        Selection::Set(Scene::Find("A"));
        RunFrames();
    };

    // The mouse enters B first and the selection A second, so the tip that is up is A's when the
    // mouse leaves B. The second half swaps the two ways round.
    hover(true);
    select();
    ASSERT_TRUE(shows("A"));
    hover(false);
    EXPECT_FALSE(TipsManager::Instance->currentSelected) << "the mouse left B";

    Selection::Clear();
    select();
    hover(true);
    ASSERT_TRUE(shows("B"));
    Selection::Clear();
    RunFrames();
    EXPECT_FALSE(TipsManager::Instance->currentSelected) << "A lost the selection";

    // An element that goes away takes its own tip along, also once the tip's text has changed since it was shown.
    hover(false);
    hover(true);
    ASSERT_TRUE(shows("B"));
    // The new language changes the text, so the tip has to be known by its element and not by its
    // wording.
    Localization::SetLanguage(Language::russian);
    Scene::Find("B")->SetActive(false);
    EXPECT_FALSE(TipsManager::Instance->tipBG->Owner()->ActiveSelf()) << "B went away";
}

TEST_F(SmallWidgetsTest, TheHelpBoxStopsTimeWhileItIsOpen) {
    const Ref<Help> help = Place("{base: help_panel}")->GetComponent<Help>();
    help->HelpShow("UI/Words/Score");
    EXPECT_EQ(help->text->text, "Score");
    EXPECT_EQ(Time::Scale(), 0);
    // The box is closed by its own button, and time runs again once it is gone.
    help->GetComponentInChildren<Button>()->Press();
    RunFor(0.3f);
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_FALSE(help->TextBox->ActiveSelf());
}

TEST_F(SmallWidgetsTest, DotsGrowAndStartOver) {
    const Ref<Label> label = Place("{Label: {text: Wait}, AddTextCoroutine: {}}")->GetComponent<Label>();
    // The checks fall at about 0.1, 0.41, 0.72, 1.03 and 1.34 s, a little longer apart than the
    // dots, so each finds the next step done. After four dots the count returns to one.
    RunFor(0.1f);
    for (const char* shown : {"Wait.", "Wait..", "Wait...", "Wait....", "Wait."}) {
        EXPECT_EQ(label->text, shown);
        RunFor(0.31f);
    }
}

TEST_F(SmallWidgetsTest, ZoomFollowsTheWheelWithinItsBounds) {
    const Ref<SceneObject> map = Place("{Widget: {}, ZoomScale: {}}");
    // Each notch adds 0.05, so two bring the scale from 1 to 1.1. Nine more would make 1.55 and
    // are held at 1.2, and thirty back stop at 0.8.
    for (const auto& [notches, scale] : {std::pair{2.f, 1.1f}, {9.f, 1.2f}, {-30.f, 0.8f}}) {
        VirtualInput::TurnWheel(notches);
        RunFrames(2);
        EXPECT_FLOAT_EQ(map->LocalScale().x, scale);
    }
}

TEST_F(SmallWidgetsTest, AListMovesJustFarEnoughToShowTheSelection) {
    const Ref<Widget> list = Widget::Of(Place(R"({Widget: {width: 300, height: 200}, children: {List: {
        Widget: {anchor: top_edge}, Column: {spacing: 0}, ButtonSelectionController: {scrollRect: .},
        children: {Entry: {repeat: 6, Widget: {height: 100}, Button: {}}}}}})")
                                            ->Find("List"));
    // The view is 200 high and the entries 100 each. Entry 1 already shows whole, so nothing
    // moves. Entry 3 ends at 400, which takes an offset of 400 - 200 plus a margin of 20. Entry 0
    // starts at 0 and gets the same margin above it, -20.
    for (const auto& [entry, offset] : {std::pair{1, 0.f}, {3, 220.f}, {0, -20.f}}) {
        Selection::Set(list->Owner()->Child(entry));
        RunFrames(2);
        EXPECT_NEAR(list->offset.y, offset, 1) << entry;
    }
}

TEST_F(SmallWidgetsTest, AClipPlaysWhilePausedAndReportsItsEndOnce) {
    AddContent("AnimationClip swell: {length: 0.5, tracks: {.scale: 1 2}}");
    const auto player = Place("{AnimateEvenWhenPaused: {clip: swell}}")->GetComponent<AnimateEvenWhenPaused>();
    Time::SetScale(0);
    int ends = 0;
    // The second start comes while the first is still running, and the two together report a
    // single end.
    for (int i = 0; i < 2; ++i) player->Play(player, [&] { ++ends; });
    RunFor(1);
    EXPECT_EQ(ends, 1);
    // The clip stays on its last value when it ends.
    EXPECT_FLOAT_EQ(player->Owner()->LocalScale().x, 2);
}

// An event at a clip's first moment is sent once for each start, by whichever way the clip is started.
TEST_F(SmallWidgetsTest, AClipsFirstEventIsSentOncePerStart) {
    AddContent("AnimationClip knock: {length: 0.5, tracks: {.scale: 1 2}, events: [0 PlaySFX bell_toll]}");
    AddContent("template knocker: {AudioSource: {}, SFXController: {}, AnimateEvenWhenPaused: {clip: knock}}");
    const auto player = Place("{base: knocker, AnimateEvenWhenPaused: {_playOnAwake_ifNotNull: knock}}")
                            ->GetComponent<AnimateEvenWhenPaused>();
    RunFor(1);
    EXPECT_EQ(Audio::History().size(), 1u) << "started on awake";
    Audio::ClearHistory();
    player->Play(player, [] {});
    RunFor(1);
    EXPECT_EQ(Audio::History().size(), 1u) << "started with a callback";
}

TEST_F(SmallWidgetsTest, ADetachedPartOutlivesItsParentInARun) {
    AddContent("template comet: {DetachBeforeDestroy: {objects: [./Tail]}, children: {Tail: {}}}");
    Enter();
    const Ref<SceneObject> comet = Spawn("comet");
    const Ref<SceneObject> tail = comet->Find("Tail");
    Destroy(comet);
    RunFrames(2);
    EXPECT_FALSE(comet);
    EXPECT_TRUE(tail && tail->ActiveInHierarchy());
    // This comet is not destroyed by hand but goes with the location. Its tail, and the loose one
    // of the first comet, must not be carried into the next.
    Spawn("comet");
    Enter();
    EXPECT_FALSE(Scene::Find("Tail"));
}

TEST_F(SmallWidgetsTest, AScreenshotTakesTheNextFreeNumber) {
    // The screenshot is looked for by a relative name, so the working folder is set to the test's
    // own data.
    std::filesystem::current_path(DataFolder());
    // Number 1 is taken, so the picture must become number 2 and leave the older file as it was.
    files::WriteText("GloamDelversScreenshot_1.png", "older");
    Place("{}");
    VirtualInput::Press(Key::f2);
    RunFrames(2);
    EXPECT_EQ(files::ReadText("GloamDelversScreenshot_1.png"), "older");
    EXPECT_TRUE(files::Exists("GloamDelversScreenshot_2.png"));
}

TEST_F(SmallWidgetsTest, TheWeaponTableQuotesFieldsThatWouldBreakIt) {
    SheetsData::Items_Weapon weapon;
    weapon.LocID = "Sword; old";
    weapon.Dmg_phys_min = 2;
    weapon.Dmg_phys_max = 4;
    weapon.DefaultEffects = {"fire", "ice"};
    CSVManager::CreateFile({&weapon});
    const std::string table = files::ReadText(DataFolder() + "/_CSV_Databases/DB_EqWeapons.csv");
    // The name is quoted for its semicolon, which separates the fields, and the effects for the
    // line break that joins them. The damage of 2 and 4 is also written as a range, 2-4, and as
    // its mean, (2 + 4) / 2 = 3.
    EXPECT_TRUE(table.ends_with("Effects\n;\"Sword; old\";0;0;;0;0;0;2;4;;;;;;;2-4;3;\"fire\nice\"\n")) << table;
}

}  // namespace
}  // namespace gloam
