// Drives the gallery as a player would, through device events.
#include "platform/animation/animator.h"
#include "platform/input/virtual_input.h"
#include "platform/render/screen.h"
#include "platform/widgets/widgets.h"
#include "platform/widgets/work_counters.h"
#include "support/world_test.h"

namespace gloam {
namespace {

// Each test gets a newly loaded gallery with game time stopped, so whatever the controls do here
// they do in a paused game. The half second lets the screen settle before the first event.
class GalleryTest : public WorldTest {
protected:
    GalleryTest() {
        LoadScene("gallery");
        Time::SetScale(0);
        RunFor(0.5f);
    }

    static Ref<SceneObject> Named(std::string_view name) { return Scene::Find("Canvas")->FindDescendant(name); }
    template <class T>
    static Ref<T> Get(std::string_view name) {
        // Inactive objects count too, since one test fetches the slider after its screen is
        // switched off.
        return Named(name)->GetComponentInChildren<T>(Inactive::Include);
    }
    static Vec2 Middle(std::string_view name) { return Widget::Of(Named(name))->ScreenRect().Center(); }
    static std::string Selected() { return Selection::Current() ? Selection::Current()->Name() : ""; }

    // Takes a key or mouse button alone, or a pad followed by its control. The frames between
    // press and release keep the two from falling into one frame.
    void Stroke(auto... control) {
        VirtualInput::Press(control...);
        RunFrames(2);
        VirtualInput::Release(control...);
        RunFrames(2);
    }
    // Clicks the place, not the widget: whatever lies on top there gets the press, which the tests
    // of covered controls rely on.
    void Click(std::string_view name) {
        VirtualInput::MoveMouse(Middle(name));
        RunFrames();
        Stroke(MouseButton::left);
    }
    void Pad(std::initializer_list<PadControl> controls) {
        // The pad is plugged in at first use and kept, so tests that never call this run without
        // one.
        if (pad_ == kNoPad) {
            pad_ = VirtualInput::PlugPad();
            RunFrames();
        }
        for (const PadControl control : controls) Stroke(pad_, control);
    }
    void Swipe(Vec2 from, Vec2 way) {
        VirtualInput::TouchDown(0, from);
        // The share of 0 holds the finger still at first, so a swipe with no way is a tap. A way
        // of 40 goes through 0, 12, 24 and 40, and a frame follows the last move before the finger
        // lifts.
        for (const float share : {0.f, 0.3f, 0.6f, 1.f}) {
            RunFrames();
            VirtualInput::TouchMove(0, from + way * share);
        }
        RunFrames();
        VirtualInput::TouchUp(0);
        RunFrames(2);
    }
    void CountClicks(std::string_view name) {
        Get<Button>(name)->onClick.Listen(Named(name), [this] { ++clicks; });
    }

    // One total for every button passed to CountClicks; it does not tell them apart.
    int clicks = 0;

private:
    PadId pad_ = kNoPad;
};

TEST_F(GalleryTest, MouseSelectsBeforeItClicksAndSparesWhatIsDisabledOrCovered) {
    std::string selectedAtClick;
    Get<Button>("Equip")->onClick.Listen(Named("Equip"), [&] { selectedAtClick = Selected(); });
    Click("Equip");
    EXPECT_EQ(selectedAtClick, "Equip");

    // Counting starts after the first click on Equip, so the total must stay at 0 for the rest of
    // the test.
    CountClicks("Sell");
    CountClicks("Equip");
    Click("Sell");
    // Pressing on one button and releasing on another clicks neither: Equip counts nothing and
    // Drop does not open the question. The full click on Drop then opens it, and it covers Equip.
    VirtualInput::MoveMouse(Middle("Equip"));
    VirtualInput::Press(MouseButton::left);
    RunFrames();
    VirtualInput::MoveMouse(Middle("Drop"));
    VirtualInput::Release(MouseButton::left);
    RunFrames();
    EXPECT_FALSE(Named("Question")->ActiveSelf());
    Click("Drop");
    Click("Equip");
    EXPECT_EQ(clicks, 0);
}

TEST_F(GalleryTest, MouseWorksTabsDropdownAndWheel) {
    Click("Dropdown");
    Click("Item 2: Gallery/Legendary");
    EXPECT_EQ(Get<Dropdown>("Quality")->caption->Text(), "Legendary");
    Click("Dropdown");
    // With the list open this click goes to closing it; the same click further down, with the list
    // closed, switches the tab.
    Click("TextsTab");
    EXPECT_FALSE(Get<Dropdown>("Quality")->IsOpen());
    EXPECT_TRUE(Named("Controls")->ActiveSelf()) << "the click only closed the list";

    VirtualInput::MoveMouse(Middle("Shadows"));
    VirtualInput::TurnWheel(-20);
    RunFor(0.3f);
    EXPECT_EQ(Get<ScrollView>("Settings")->verticalBar->value, 0);

    Click("TextsTab");
    EXPECT_TRUE(Named("Texts")->ActiveSelf());
    EXPECT_FALSE(Named("Controls")->ActiveSelf());
}

TEST_F(GalleryTest, InputFieldEditsByCharacter) {
    const Ref<InputField> field = Get<InputField>("Input");
    std::string submitted;
    field->onSubmit.Listen(field, [&](std::string text) { submitted = std::move(text); });
    field->characterLimit = 6;
    Click("Input");
    VirtualInput::Type("Їжак<b>long");
    RunFrames();
    // The limit counts characters, not bytes: four Cyrillic letters and two signs make six, though
    // they take ten bytes in UTF-8.
    EXPECT_EQ(field->text, "Їжак<b");
    // From the end, two steps left put the caret before "<", backspace removes "к", and home with
    // delete removes "Ї".
    for (const Key key : {Key::left, Key::left, Key::backspace, Key::home, Key::del}) Stroke(key);
    EXPECT_TRUE(Selection::IsCapturing());
    Stroke(Key::enter);
    EXPECT_EQ(submitted, "жа<b");
    EXPECT_FALSE(field->IsEditing());
    EXPECT_FALSE(Input::IsTextEntry());

    field->SetText("");
    field->kind = InputField::Kind::integer;
    Click("Input");
    VirtualInput::Type("-1a-2.");
    RunFrames();
    // A minus is taken only at the start, so the second one is dropped along with the letter and
    // the point.
    EXPECT_EQ(field->text, "-12");
    // Hiding the screen in the middle of an edit must end text entry too, or the keyboard would
    // stay with a field nobody sees.
    Named("Gallery")->SetActive(false);
    EXPECT_FALSE(Input::IsTextEntry());
}

TEST_F(GalleryTest, PadReachesAndWorksTheControls) {
    using enum PadControl;
    Pad({dpadDown, a});
    EXPECT_FALSE(Get<Toggle>("Shadows")->isOn);
    Pad({dpadDown, dpadRight, dpadRight});
    // The slider starts at 0.6, so each press to the right adds 0.05.
    EXPECT_NEAR(Get<Slider>("Volume")->value, 0.7f, 1e-4);
    // The b button leaves the list without taking the item moved to, so the value stays 0; the
    // next round confirms with a and gets 1.
    Pad({dpadDown, a, dpadDown, b});
    EXPECT_EQ(Get<Dropdown>("Quality")->value, 0);
    Pad({a, dpadDown, a});
    EXPECT_EQ(Get<Dropdown>("Quality")->value, 1);
    EXPECT_EQ(Selected(), "Dropdown");

    // The bound of ten keeps a broken path from looping forever; the check after it reports the
    // failure.
    for (int steps = 0; steps < 10 && Selected() != "Last"; ++steps) Pad({dpadDown});
    RunFor(0.3f);
    EXPECT_EQ(Selected(), "Last");
    EXPECT_TRUE(Widget::Of(Named("Settings"))->Contains(Middle("Last")));
}

TEST_F(GalleryTest, PadStaysInAWindowAndReturnsFromIt) {
    using enum PadControl;
    Selection::Set(Named("Drop"));
    Pad({a});
    EXPECT_EQ(Selected(), "Cancel");
    // Down and up find nothing outside the window, and the second left has nowhere further to go
    // than Confirm.
    Pad({dpadDown, dpadUp, dpadLeft, dpadLeft});
    EXPECT_EQ(Selected(), "Confirm");
    Pad({a});
    EXPECT_EQ(Selected(), "Drop");

    Named("Drop")->SetActive(false);
    Pad({dpadLeft});
    EXPECT_TRUE(Selection::Current()->ActiveInHierarchy()) << "a lost selection is found again";
    Selection::Clear();
    Pad({dpadLeft});
    EXPECT_EQ(Selected(), "") << "a cleared one is not";
}

TEST_F(GalleryTest, FingerTapsSlidesAndScrollsWithoutClicking) {
    Swipe(Middle("Endless"), {});
    EXPECT_TRUE(Get<Toggle>("Endless")->isOn);
    EXPECT_FALSE(Get<Toggle>("Story")->isOn);

    // Mostly sideways, so the slider takes the drag and the list stays at its top, where the
    // fraction is 1. The same 40 upwards from a button, with no sideways part, scrolls the list
    // and cancels the press.
    Swipe(Middle("Slider"), {600, 40});
    EXPECT_EQ(Get<Slider>("Volume")->value, 1);
    EXPECT_EQ(Get<ScrollView>("Settings")->Fraction().y, 1);

    CountClicks("First");
    Swipe(Middle("First"), {0, 40});
    EXPECT_LT(Get<ScrollView>("Settings")->Fraction().y, 1);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(Get<Button>("First")->IsPressed());
}

TEST_F(GalleryTest, HiddenControlsRaiseTheirEventsOnlyOnAChange) {
    Named("Gallery")->SetActive(false);
    const Ref<Slider> slider = Get<Slider>("Volume");
    slider->onChanged.Listen(slider, [this](float) { ++clicks; });
    // 0.6 is the value it already has, 5 is clamped to 1 and raises the event, and 1 then changes
    // nothing.
    for (const float value : {0.6f, 5.f, 1.f}) slider->SetValue(value);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(slider->value, 1);
}

TEST_F(GalleryTest, ScreenTakesNoClicksWhileItHidesAndComesBackWhole) {
    const Ref<SceneObject> screen = Named("Gallery");
    CountClicks("Equip");
    screen->GetComponent<Animator>()->SetTrigger("OnDisable");
    // The click lands while the hiding animation still runs and the screen is not yet switched
    // off.
    Click("Equip");
    RunFor(0.3f);
    EXPECT_FALSE(screen->ActiveSelf());
    EXPECT_EQ(clicks, 0);

    screen->SetActive(true);
    RunFor(0.3f);
    Click("Equip");
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(screen->GetComponent<FadeGroup>()->alpha, 1);
    EXPECT_EQ(screen->Find("UI")->LocalScale().x, 1);
}

TEST_F(GalleryTest, RecyclingListKeepsFewRowsAliveAndThePadWalksThroughThem) {
    Named("Gallery")->SetActive(false);
    const auto list = Instantiate(Content::Template("ui_list"), Scene::Find("Canvas"))->GetComponent<RecyclingList>();
    Widget::Of(list->Owner())->SetSize({600, 400});
    // Naming a row by its index shows which item it holds at the moment, as rows are reused for
    // others.
    list->onFill.Listen(list, [](Ref<SceneObject> row, int index) { row->SetName(Format("Row {0}", index)); });
    list->SetCount(1000);
    list->ScrollTo(500);
    // The scroll comes first because few rows exist at a time, and row 500 has to be among them.
    // Twelve steps down then end at 512.
    Selection::Set(list->RowOf(500));
    for (int step = 0; step < 12; ++step) Pad({PadControl::dpadDown});
    EXPECT_EQ(Selected(), "Row 512");
    EXPECT_LT(list->View()->content->Owner()->ChildCount(), 14);
    list->SetCount(2);
    RunFrames(2);
    EXPECT_EQ(list->GetComponentsInChildren<Button>().size(), 2u);
}

TEST_F(GalleryTest, StillScreenDoesNoWorkAndAChangeOnlyItsOwn) {
    // The first capture gets pending work done before the count is read, so ten idle frames and a
    // second capture must add nothing.
    Screen::Capture();
    const long before = WorkCounters::Total();
    RunFrames(10);
    Screen::Capture();
    EXPECT_EQ(WorkCounters::Total(), before);

    Get<Label>("Health")->SetText("85 / 120");
    RunFrames();
    EXPECT_GT(WorkCounters::Total(), before);
    EXPECT_LT(WorkCounters::Total(), before + 15);
}

}  // namespace
}  // namespace gloam
