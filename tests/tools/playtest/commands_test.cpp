#include "platform/input/input.h"
#include "platform/localization/localization.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/widgets/widgets.h"
#include "playtest/command.h"
#include "support/world_test.h"

namespace gloam {
namespace {

class CommandsTest : public WorldTest {
protected:
    // Runs a command as a script would, on the test's clock; tells what it failed with, or "" when it held.
    std::string Run(std::string_view name, std::vector<std::string> words) {
        const auto& commands = PlaytestCommand::All();
        const auto command = std::ranges::find(commands, name, &PlaytestCommand::name);
        EXPECT_NE(command, commands.end()) << name;
        if (command == commands.end()) return "no command";
        Frames playtest(*this, printed);
        try {
            command->run(playtest, Arguments(std::move(words)));
        } catch (const std::exception& failure) {
            return failure.what();
        }
        return "";
    }

    std::string printed;  // the last line that a command printed

private:
    class Frames final : public Playtest {
    public:
        Frames(WorldTest& test, std::string& printed) : test_(test), printed_(printed) {}
        void RunFrames(int count) override { test_.RunFrames(count); }
        void Execute(std::string_view) override {}
        void Print(std::string_view line) override { printed_ = line; }

    private:
        WorldTest& test_;
        std::string& printed_;
    };
};

// A star at the end of a name stands for whatever the rest of the name shows, so that a script picks the second entry
// of a list in any language; names with slashes in them are cut as a whole, and copies answer without "(Clone)".
TEST_F(CommandsTest, AStarStandsForTheRestOfAName) {
    const Ref<SceneObject> list = SceneObject::Create("List");
    const Ref<SceneObject> first = SceneObject::Create("Item 0: Editor/Objects/Environment");
    const Ref<SceneObject> second = SceneObject::Create("Item 1: 5-й этаж(Clone)");
    first->SetParent(list);
    second->SetParent(list);
    const std::vector<std::pair<std::string, Ref<SceneObject>>> cases{
        {"Item 1:*", second},          {"List/Item 0:*", first},          {"Item 0: Editor/*", first},
        {"Item 1: 5-й этаж*", second}, {"List/Item 1: 5-й этаж", second}, {"Item 1:", nullptr},
        {"Item 2:*", nullptr},         {"Other/Item 0:*", nullptr},
    };
    for (const auto& [pattern, wanted] : cases) EXPECT_EQ(Arguments({pattern}).FindObject(0), wanted) << pattern;
}

// The digest takes in every frame since it started: the same frames give the same digest, and one that differs in a
// single place gives another.
TEST_F(CommandsTest, TheDigestTellsWhetherEveryFrameWasTheSame) {
    EXPECT_EQ(Run("digest", {}), "the digest was not started");
    const Ref<SceneObject> mover = SceneObject::Create("Mover");
    const auto digestOf = [&](float secondPlace) {
        mover->SetPosition({0, 0, 0});
        Run("digest", {"start"});
        RunFrames(1);
        mover->SetPosition({secondPlace, 0, 0});
        RunFrames(1);
        mover->SetPosition({0, 0, 0});
        RunFrames(1);
        EXPECT_EQ(Run("digest", {}), "");
        return printed;
    };
    const std::string first = digestOf(1);
    EXPECT_TRUE(first.starts_with("digest: 3 frames, ")) << first;
    EXPECT_EQ(digestOf(1), first);
    EXPECT_NE(digestOf(1.5f), first) << "the end is the same, but not the frame in between";
}

// A term is found in what a label shows in each language, around the values put into its slots.
TEST_F(CommandsTest, ATermIsSeenInAnyLanguageAroundItsValues) {
    const Ref<SceneObject> notice = SceneObject::Create("Notice");
    const Ref<Label> label = notice->AddComponent<Label>();
    const std::string term = "Editor/Messages/Saved";
    for (const std::string_view language : {"en", "ru", "uk"}) {
        Localization::SetLanguageCode(language);
        label->SetText(Format(Localization::Get(term), "Cellar"));
        EXPECT_EQ(Run("expect term", {"Notice", term}), "") << language;
        EXPECT_NE(Run("expect term", {"Notice", "Editor/Messages/NoMapToPlay"}), "") << language;
    }
    label->SetText("Cellar");
    EXPECT_NE(Run("expect term", {"Notice", term}), "");
    EXPECT_NE(Run("expect term", {"Notice", "Editor/Messages/NoSuchTerm"}), "");
    Localization::SetLanguageCode("en");
}

// A button that a window folds away is clicked where it is shown and passed over where it is not, and a missing one
// is no failure either.
TEST_F(CommandsTest, ClickingWhatIsShownPassesOverWhatIsNot) {
    Screen::SetResolution(1280, 720, false);
    AddContent(R"(
template click_case:
  base: ui_canvas
  children:
    Folded: {base: ui_button, Widget: {anchor: center, width: 200, height: 60}}
)");
    const Ref<SceneObject> canvas = Spawn("click_case");
    RunFrames();
    const Ref<Button> folded = canvas->FindDescendant("Folded")->GetComponent<Button>();
    int clicks = 0;
    folded->onClick.Listen(folded.Get(), [&] { ++clicks; });

    EXPECT_EQ(Run("click shown", {"Folded"}), "");
    EXPECT_EQ(clicks, 1);
    folded->Owner()->SetActive(false);
    EXPECT_EQ(Run("click shown", {"Folded"}), "");
    EXPECT_EQ(Run("click shown", {"Unfolded"}), "");
    EXPECT_NE(Run("click", {"Folded"}), "");
    EXPECT_EQ(clicks, 1);
}

// A point of the world is where the cursor lands, at any size of window, and a pixel still counts from the top.
TEST_F(CommandsTest, TheCursorFindsAPointOfTheWorldAtAnySize) {
    const Ref<Camera> camera = Make<Camera>({3, -2});
    camera->orthographicSize = 6;
    for (const Vec2i size : {Vec2i{1920, 1080}, Vec2i{1024, 768}}) {
        Screen::SetResolution(size.x, size.y, false);
        RunFrames();
        ASSERT_EQ(Run("mouse move", {"5", "-1.5", "world"}), "");
        const Vec2 seen = camera->ScreenToWorld(Input::MousePosition());
        EXPECT_NEAR(seen.x, 5, 0.01f) << size.x;
        EXPECT_NEAR(seen.y, -1.5f, 0.01f) << size.x;
        ASSERT_EQ(Run("mouse move", {"10", "20"}), "");
        EXPECT_EQ(Input::MousePosition(), Vec2(10, static_cast<float>(size.y) - 20));
    }
}

// An object is put where it is told, turned only when it is told how, and onto another as that one stands.
TEST_F(CommandsTest, PlacingTurnsAnObjectOnlyWhenToldHow) {
    const Ref<SceneObject> mover = SceneObject::Create("Mover");
    const Ref<SceneObject> mark = SceneObject::Create("Mark");
    mover->SetAngle(30);
    mark->SetPosition2D({-1, 4});
    const struct {
        std::vector<std::string> words;
        Vec2 where;
        float angle;
    } cases[]{{{"Mover", "2", "3"}, {2, 3}, 30},
              {{"Mover", "5", "6", "180"}, {5, 6}, 180},
              {{"Mover", "Mark"}, {-1, 4}, 180}};
    for (const auto& [words, where, angle] : cases) {
        EXPECT_EQ(Run("place", words), "");
        EXPECT_NEAR((mover->Position2D() - where).Length(), 0, 1e-4f) << words.size();
        EXPECT_NEAR(DeltaAngle(mover->Angle(), angle), 0, 1e-3f) << words.size();
    }
}

}  // namespace
}  // namespace gloam
