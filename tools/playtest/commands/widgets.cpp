// Commands that operate and check screens.
#include "platform/widgets/widgets.h"

#include "platform/common/text.h"
#include "platform/input/virtual_input.h"
#include "platform/localization/localization.h"
#include "platform/render/screen.h"
#include "platform/widgets/overflow_report.h"
#include "playtest/command.h"

namespace gloam {
namespace {

// The offered resolutions, then the shapes of windows that players have: 4:3, ultrawide and tall.
constexpr std::array<Vec2i, 7> kScreenSizes{
    {{1920, 1080}, {1280, 720}, {1280, 1024}, {1480, 720}, {1024, 768}, {2560, 1080}, {720, 1280}}};
// Runs after a scroll view is told to reveal a widget, before its place is measured again.
constexpr float kScrollSeconds = 0.25f;
// Used twice for a click or tap: for holding down, and again after letting go.
constexpr int kPressFrames = 2;
constexpr int kDragSteps = 10;

// Where a player would aim at the object, after scrolling to it as he would have to.
Vec2 Aim(Playtest& playtest, Ref<SceneObject> object) {
    if (!object->ActiveInHierarchy()) Playtest::Fail(object->Path() + " is not shown");
    const Ref<Widget> widget = Widget::Of(object);
    const Ref<ScrollView> view = object->GetComponentInParent<ScrollView>();
    // Only what lies inside the content moves with it; a widget of the view that is outside the
    // content is aimed at where it stands.
    const bool scrolled = view && view->content && object->IsInside(view->content->Owner());
    // The centre decides, because that is the point aimed at: a widget cut off at its edge is not
    // scrolled as long as its centre is in view.
    if (scrolled && !view->Box()->Contains(widget->ScreenRect().Center())) {
        view->Reveal(widget);
        playtest.RunFor(kScrollSeconds);
    }
    // Measured only now, since scrolling may have moved the widget.
    const Vec2 point = widget->ScreenRect().Center();
    const std::vector<Ref<SceneObject>> hits = Pointer::ObjectsAt(point);
    if (hits.empty() || !Rect::FromCorners({}, Screen::Size().ToVec2()).Contains(point)) {
        Playtest::Fail(object->Path() + " cannot be hit");
    }
    // The first hit may be a part of the object, such as the label on a button, or something that
    // contains it, such as the button around an icon. Anything else in front would take the click.
    if (!hits.front()->IsInside(object) && !object->IsInside(hits.front())) {
        Playtest::Fail(Format("{0} is covered by {1}", object->Path(), hits.front()->Path()));
    }
    return point;
}

Vec2 MoveMouseTo(Playtest& playtest, Ref<SceneObject> object) {
    const Vec2 point = Aim(playtest, object);
    VirtualInput::MoveMouse(point);
    // Lets the game see the mouse arrive before a button goes down.
    playtest.RunFrames(1);
    return point;
}

// Press and release are kept frames apart so that the game sees both, and the frames after the
// release let it react before the next command.
void Click(Playtest& playtest, Ref<SceneObject> object, MouseButton button) {
    MoveMouseTo(playtest, object);
    VirtualInput::Press(button);
    playtest.RunFrames(kPressFrames);
    VirtualInput::Release(button);
    playtest.RunFrames(kPressFrames);
}

// Collects what the labels show on the way.
bool ShowsText(const SceneObject& object, const std::string& wanted, std::vector<std::string>& shown) {
    for (const Ref<Label>& label : object.GetComponentsInChildren<Label>()) {
        // The text is recorded before it is tested, and the search stops at the first match. So
        // the list is complete only when the result is false, which is when the callers print it.
        if (text::Contains(shown.emplace_back(label->Text()), wanted)) return true;
    }
    return false;
}

// The fixed pieces of a term's text in the current language, without its slots ("{0}", "{[NAME]}").
std::vector<std::string> PiecesOfTerm(const std::string& term) {
    if (!Localization::Has(term)) Playtest::Fail(Format("there is no term \"{0}\"", term));
    std::vector<std::string> pieces;
    std::string_view rest = Localization::Get(term);
    // "Level {0} of {1}" gives "Level " and " of ". Each round cuts the text off behind the
    // closing brace, so the next search starts after the slot.
    for (std::size_t open = rest.find('{'); open != std::string_view::npos; open = rest.find('{')) {
        const std::size_t close = rest.find('}', open);
        // A brace that is never closed is no slot; the text from the last slot on is kept as one
        // piece, brace included.
        if (close == std::string_view::npos) break;
        // A slot at the start, or right behind another, has no text before it and adds no empty
        // piece.
        if (open > 0) pieces.emplace_back(rest.substr(0, open));
        rest.remove_prefix(close + 1);
    }
    if (!rest.empty()) pieces.emplace_back(rest);
    return pieces;
}

// Whether the text holds every piece, in their order.
bool HoldsInOrder(std::string_view text, const std::vector<std::string>& pieces) {
    std::size_t from = 0;
    for (const std::string& piece : pieces) {
        const std::size_t at = text.find(piece, from);
        if (at == std::string_view::npos) return false;
        // The next piece is sought behind this one, so one stretch of text cannot serve for two
        // pieces. With "Level " and " of ", "Level 3 of 9" passes and "3 of Level 9" does not. An
        // empty list of pieces holds in any text.
        from = at + piece.size();
    }
    return true;
}

}  // namespace

PLAYTEST_COMMAND("hover", "OBJECT", "moves the mouse onto a widget") {
    MoveMouseTo(playtest, args.Object(0));
}

PLAYTEST_COMMAND("click", "OBJECT [right]", "clicks a widget with the mouse") {
    // Any second word other than "right" still gives a left click.
    Click(playtest, args.Object(0),
          args.Size() > 1 && args.Text(1) == "right" ? MouseButton::right : MouseButton::left);
}

// A wide window shows at once what a narrow one folds away behind a button; a script that plays in both clicks the
// button where there is one.
PLAYTEST_COMMAND("click shown", "OBJECT", "clicks a widget if it is shown, and does nothing if it is not") {
    const Ref<SceneObject> object = args.FindObject(0);
    // Only a missing or inactive object is passed over; one that is active but covered or off the
    // screen still fails in Aim.
    if (object && object->ActiveInHierarchy()) Click(playtest, object, MouseButton::left);
}

PLAYTEST_COMMAND("tap", "OBJECT", "taps a widget with a finger") {
    // Aiming may scroll and run frames, and is done before the finger goes down. Down and up must
    // name the same finger, here 0.
    VirtualInput::TouchDown(0, Aim(playtest, args.Object(0)));
    playtest.RunFrames(kPressFrames);
    VirtualInput::TouchUp(0);
    playtest.RunFrames(kPressFrames);
}

PLAYTEST_COMMAND("drag", "OBJECT DX DY", "drags with the mouse from the middle of a widget, by canvas units") {
    // The scale turns canvas units into the mouse's: at a world scale of 2, a DX of 50 moves it by
    // 100.
    const Vec2 way = Vec2{args.Number(1), args.Number(2)} * args.Object(0)->WorldScale();
    const Vec2 from = MoveMouseTo(playtest, args.Object(0));
    VirtualInput::Press(MouseButton::left);
    // The press gets a frame of its own at the starting point, before any movement.
    playtest.RunFrames(1);
    for (int step = 1; step <= kDragSteps; ++step) {
        // Each step is reckoned from the start, so no rounding adds up: step 3 of 10 is at 30
        // percent of the way and the last at its full length. A frame after each lets the game see
        // a movement and not one jump.
        VirtualInput::MoveMouse(from + way * static_cast<float>(step) / kDragSteps);
        playtest.RunFrames(1);
    }
    VirtualInput::Release(MouseButton::left);
    playtest.RunFrames(kPressFrames);
}

PLAYTEST_COMMAND("overflows", "", "lists the labels that do not fit and the controls that are off the screen") {
    const std::vector<std::string> report = OverflowReport();
    playtest.Print(report.empty() ? "Everything fits" : text::Join(report, "\n"));
}

PLAYTEST_COMMAND("expect fit", "", "fails if anything overflows, in any language at any supported size") {
    const Language language = Localization::CurrentLanguage();
    const Vec2i size = Screen::WindowSize();
    std::vector<std::string> problems;
    for (int index = 0; index < kLanguageCount; ++index) {
        // This relies on the languages being numbered from 0 without gaps.
        Localization::SetLanguage(static_cast<Language>(index));
        for (const Vec2i tried : kScreenSizes) {
            Screen::SetResolution(tried.x, tried.y, false);
            for (const std::string& problem : OverflowReport()) {
                // A problem reported alike in several languages or sizes is listed once.
                if (!Contains(problems, problem)) problems.push_back(problem);
            }
        }
    }
    // Language and size are put back before the verdict, since a failure would otherwise leave the
    // game in the last combination tried.
    Localization::SetLanguage(language);
    Screen::SetResolution(size.x, size.y, false);
    if (!problems.empty()) Playtest::Fail(text::Join(problems, "\n"));
}

PLAYTEST_COMMAND("expect selected", "OBJECT", "fails unless this object has the selection") {
    const Ref<SceneObject> selected = Selection::Current();
    // With no selection the complaint says "nothing", as there is no path to read.
    if (selected != args.Object(0)) Playtest::Fail("selected is " + (selected ? selected->Path() : "nothing"));
}

PLAYTEST_COMMAND("expect text", "OBJECT TEXT", "fails unless a label on or below the object contains the text") {
    std::vector<std::string> shown;
    if (!ShowsText(*args.Object(0), args.Rest(1), shown)) Playtest::Fail("it shows: " + text::Join(shown, " | "));
}

PLAYTEST_COMMAND("expect term", "OBJECT TERM",
                 "fails unless a label on or below the object shows the term, in whichever language is shown") {
    const std::vector<std::string> pieces = PiecesOfTerm(args.Text(1));
    std::vector<std::string> shown;
    for (const Ref<Label>& label : args.Object(0)->GetComponentsInChildren<Label>()) {
        // One label must hold all the pieces; they are not gathered from several.
        if (HoldsInOrder(shown.emplace_back(label->Text()), pieces)) return;
    }
    Playtest::Fail("it shows: " + text::Join(shown, " | "));
}

PLAYTEST_COMMAND("await text", "SECONDS OBJECT TEXT", "waits for a label on or below the object to contain the text") {
    std::vector<std::string> shown;
    const auto shows = [&] {
        // Emptied at each check, so that a failure lists what the labels showed last and not
        // everything they showed during the wait.
        shown.clear();
        return ShowsText(*args.Object(1), args.Rest(2), shown);
    };
    if (!playtest.RunUntil(shows, args.Number(0))) Playtest::Fail("it shows: " + text::Join(shown, " | "));
}

}  // namespace gloam
