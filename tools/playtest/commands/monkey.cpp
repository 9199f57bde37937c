// Random input: keys, the mouse, both sticks and the buttons of a pad, in no order and for as long as asked. A logged
// error fails the script as everywhere; a screen that none of its ways out will close fails here. On a screen the
// monkey keeps off those ways out (Escape, B, close buttons, and the pixels they cover) until the end, so that it stays
// to try everything else.
#include "platform/common/random.h"
#include "platform/common/text.h"
#include "platform/input/virtual_input.h"
#include "platform/render/screen.h"
#include "platform/scene/app.h"
#include "platform/widgets/control.h"
#include "playtest/command.h"

namespace gloam {
namespace {

constexpr std::array kKeys{"w",      "a",  "s",      "d",        "up",        "down", "left", "right",
                           "space",  "e",  "q",      "f",        "tab",       "1",    "2",    "3",
                           "4",      "5",  "escape", "enter",    "leftShift", "i",    "m",    "backspace",
                           "delete", "f1", "home",   "pageDown", "z",         "x",    "c",    "v"};
constexpr std::array kPadButtons{"a",
                                 "b",
                                 "x",
                                 "y",
                                 "start",
                                 "select",
                                 "leftShoulder",
                                 "rightShoulder",
                                 "leftTrigger",
                                 "rightTrigger",
                                 "dpadUp",
                                 "dpadDown",
                                 "dpadLeft",
                                 "dpadRight",
                                 "leftStickClick",
                                 "rightStickClick"};
// Buttons whose names say that they end the game; everything else is fair.
constexpr std::array kEndings{"quit", "exit"};
// What closes a screen: a monkey that is to stay on one leaves these alone until the end.
constexpr std::array kKeysOut{"escape", "tab", "backspace", "i"};
constexpr std::array kPadButtonsOut{"b", "start", "select"};
// Looked for anywhere in the name of a control, so CloseButton counts as well.
constexpr std::array kControlsOut{"close", "back", "cancel", "leave", "continue", "resume"};
// The question before the game ends, which a monkey always answers no.
constexpr std::string_view kQuitQuestion = "ExitWarning";
// In seconds; each deed draws its time between 0 and this.
constexpr float kLongestPress = 0.4f;
// Two rounds of the three ways that Leave takes in turn.
constexpr int kTriesToLeave = 6;
// Time for a screen to go before it is looked at again.
constexpr float kSecondsAfterATry = 0.6f;
// A limit, so that a screen covered with ways out cannot keep the monkey drawing forever.
constexpr int kPixelDraws = 8;

// Only the name is put into lower case, so the words in the lists must be lower case themselves.
bool Names(std::string_view name, const auto& words) {
    const std::string lower = text::ToLower(name);
    return std::ranges::any_of(words, [&](const char* word) { return text::Contains(lower, word); });
}

bool EndsTheGame(const Control& control) {
    // Searches the path and not just the name, so that a plainly named button below an object
    // called for quitting counts too.
    return Names(control.Owner()->Path(), kEndings);
}

bool IsAWayOut(const Control& control) {
    // Only the control's own name counts here, not its path, so a word in a parent's name does not
    // put every control below it out of bounds.
    return Names(control.Owner()->Name(), kControlsOut);
}

// Draws again until the name is allowed, so the list must hold at least one name that is not in
// `out`, or this never ends. The upper bound of Range is left out, which keeps the index inside
// the array. Names are compared as text, not as pointers.
template <std::size_t size>
const char* AnyOf(RandomSource& random, const std::array<const char*, size>& names, bool staying, const auto& out) {
    for (;;) {
        const char* name = names[random.Range(0, static_cast<int>(size))];
        if (!staying || !std::ranges::any_of(out, [&](const char* each) { return std::string_view(each) == name; }))
            return name;
    }
}

Vec2 AnyPixel(RandomSource& random) {
    return {random.Range(0.f, static_cast<float>(Screen::Width())),
            random.Range(0.f, static_cast<float>(Screen::Height()))};
}

class Monkey {
public:
    // The monkey draws from a source of its own, so the game's random draws do not shift its
    // choices. A pad is plugged in at once if there is none, because the deeds use pad_ without
    // asking.
    Monkey(Playtest& playtest, std::uint64_t seed, bool staying)
        : playtest_(playtest), random_(seed), staying_(staying) {
        while (Count(Input::Pads()) < 1) {
            VirtualInput::PlugPad();
            playtest_.RunFrames(1);
        }
        pad_ = Input::Pads().front();
    }

    // One deed of a hand on a device; false once the game has been told to end.
    bool Act() {
        // Asked before each deed, since the one before may have raised the question. B answers it
        // even when the monkey is otherwise keeping off B.
        if (const Ref<SceneObject> question = Scene::Find(kQuitQuestion); question && question->ActiveInHierarchy()) {
            TapPad(Named<PadControl>("pad", "b"));
            playtest_.RunFrames(1);
        }
        // Drawn for every deed, also for the clicks that do not use it.
        const float held = random_.Range(0.f, kLongestPress);
        // Of ten equal chances, keys have two, pad buttons one, sticks one, clicks on controls
        // two, clicks on pixels one, moving the mouse one, and typing or waiting the last two.
        switch (random_.Range(0, 9)) {
            case 0:
            case 1: {
                const Key key = Named<Key>("key", AnyOf(random_, kKeys, staying_, kKeysOut));
                VirtualInput::Press(key);
                playtest_.RunFor(held);
                VirtualInput::Release(key);
                break;
            }
            case 2: {
                const PadControl button =
                    Named<PadControl>("pad", AnyOf(random_, kPadButtons, staying_, kPadButtonsOut));
                VirtualInput::Press(pad_, button);
                playtest_.RunFor(held);
                VirtualInput::Release(pad_, button);
                break;
            }
            case 3:
                // Either stick with equal chance; one time in four it goes back to the centre. It
                // stays as set when the deed is over, so it goes on pushing during later deeds
                // until it is moved again or LetGo is called.
                VirtualInput::MoveStick(pad_, random_.Range(0, 2) ? PadStick::left : PadStick::right,
                                        random_.Range(0, 4) ? random_.InsideUnitCircle() : Vec2{});
                playtest_.RunFor(held);
                break;
            case 4:
            case 5: {
                const Ref<SceneObject> target = UsableControl();
                const Ref<Widget> box = target ? Widget::Of(target) : nullptr;
                // With no usable control, or one without a widget, a pixel is clicked instead. One
                // click in six is a right click.
                Click(box ? box->ScreenRect().Center() : FairPixel(), random_.Range(0, 6) == 0);
                break;
            }
            case 6: Click(FairPixel(), random_.Range(0, 3) == 0); break;
            case 7:
                // Any pixel will do here, even one over a way out, since nothing is pressed.
                VirtualInput::MoveMouse(AnyPixel(random_));
                if (random_.Range(0, 3) == 0) VirtualInput::TurnWheel(random_.Range(-3.f, 3.f));
                playtest_.RunFor(held);
                break;
            default:
                // Types one time in four and otherwise just lets time pass. The second text brings
                // in something like a markup tag and a letter outside ASCII.
                if (random_.Range(0, 4) == 0) VirtualInput::Type(random_.Range(0, 2) ? "Delver 7" : "<b>ё");
                playtest_.RunFor(held);
        }
        playtest_.RunFrames(1);
        // The deed that made the game end is counted too.
        ++deeds_;
        return !App::QuitRequested();
    }

    // Keys and buttons are released by the deeds themselves; only the sticks can still be tilted,
    // and they would go on steering while the monkey tries to leave.
    void LetGo() {
        VirtualInput::MoveStick(pad_, PadStick::left, {});
        VirtualInput::MoveStick(pad_, PadStick::right, {});
        playtest_.RunFrames(1);
    }

    // Escape, the pad's B, and the buttons that close, go back or cancel, until the screen is gone.
    bool Leave(const std::function<bool()>& shown) {
        // The screen is looked at before each try, so nothing is pressed once it is gone. Tries 0
        // and 3 use Escape, 1 and 4 use B, and 2 and 5 click a button.
        for (int attempt = 0; attempt < kTriesToLeave && shown(); ++attempt) {
            if (attempt % 3 == 2) {
                for (Control* control : Control::All()) {
                    const std::string name = text::ToLower(control->Owner()->Name());
                    if (!control->IsUsable() || EndsTheGame(*control)) continue;
                    if (text::Contains(name, "close") || text::Contains(name, "back") ||
                        text::Contains(name, "cancel")) {
                        Click(control->Box()->ScreenRect().Center(), false);
                        // One click for each try. The click runs frames in which the game may add
                        // or remove controls, so the walk over the list must not go on after it.
                        break;
                    }
                }
            } else {
                attempt % 3 == 0 ? Tap(Named<Key>("key", "escape")) : TapPad(Named<PadControl>("pad", "b"));
            }
            playtest_.RunFor(kSecondsAfterATry);
        }
        // Looked at once more, because the last try may be the one that worked.
        return !shown();
    }

    int Deeds() const { return deeds_; }

private:
    // Any pixel, though on a screen not one of a way out or of a button that ends the game.
    Vec2 FairPixel() {
        // Only a usable control with a widget rules out a pixel; a hidden or disabled button bars
        // nothing.
        const auto isFair = [&](Vec2 pixel) {
            return std::ranges::none_of(Control::All(), [&](Control* control) {
                const Ref<Widget> box = Widget::Of(control->Owner());
                return control->IsUsable() && (IsAWayOut(*control) || EndsTheGame(*control)) && box &&
                       box->ScreenRect().Contains(pixel);
            });
        };
        Vec2 pixel = AnyPixel(random_);
        // After eight new draws the last pixel is taken even if it is not fair. A monkey that need
        // not stay takes its first draw.
        for (int attempt = 0; staying_ && attempt < kPixelDraws && !isFair(pixel); ++attempt) pixel = AnyPixel(random_);
        return pixel;
    }

    // Null if nothing is left to choose, and Act then clicks a pixel. Controls that end the game
    // are left out in any case, ways out only while staying.
    Ref<SceneObject> UsableControl() {
        std::vector<Control*> usable;
        for (Control* control : Control::All()) {
            if (control->IsUsable() && !EndsTheGame(*control) && !(staying_ && IsAWayOut(*control)))
                usable.push_back(control);
        }
        return usable.empty() ? nullptr : usable[random_.Range(0, Count(usable))]->Owner();
    }

    void Click(Vec2 point, bool right) {
        const MouseButton button = right ? MouseButton::right : MouseButton::left;
        VirtualInput::MoveMouse(point);
        // Lets the game see the cursor over the spot before the button goes down.
        playtest_.RunFrames(1);
        VirtualInput::Press(button);
        playtest_.RunFrames(2);
        VirtualInput::Release(button);
        playtest_.RunFrames(2);
    }
    // Held for a count of frames, not seconds, so the press spans two frames at any frame rate.
    void Tap(Key key) {
        VirtualInput::Press(key);
        playtest_.RunFrames(2);
        VirtualInput::Release(key);
    }
    void TapPad(PadControl button) {
        VirtualInput::Press(pad_, button);
        playtest_.RunFrames(2);
        VirtualInput::Release(pad_, button);
    }

    Playtest& playtest_;
    RandomSource random_;
    bool staying_ = false;
    PadId pad_{};
    int deeds_ = 0;
};

}  // namespace

PLAYTEST_COMMAND(
    "monkey", "SECONDS [OBJECT] [seed N]",
    "gives random input; with an object, stops once it is gone and fails if its ways out do not close it") {
    const std::string watched = args.Size() > 1 && args.Text(1) != "seed" ? args.Text(1) : "";
    // In `monkey 30 seed 7` the word seed is at 1 and its number at 2; in `monkey 30 Bag seed 7`
    // they are at 2 and 3.
    const int seedAt = watched.empty() ? 1 : 2;
    // Unless told, the run's seed decides, so that `playtest --seed N` plays another hand.
    const std::uint64_t seed = static_cast<std::uint64_t>(
        args.Size() > seedAt + 1 ? args.Integer(seedAt + 1) : Random::Range(0, std::numeric_limits<int>::max()));
    const Ref<SceneObject> screen = watched.empty() ? nullptr : args.Object(1);
    const std::string scene = Scene::Name();
    // A change of scene counts as the screen being gone. With no object this is false from the
    // start, which is why the loop asks first whether one is watched.
    const auto shown = [&] { return screen && screen->ActiveInHierarchy() && Scene::Name() == scene; };

    Monkey monkey(playtest, seed, screen != nullptr);
    // Real time, so a game that pauses or slows its own clock does not make the monkey go on for
    // longer.
    const double begun = Time::RealNow();
    const double end = begun + args.Number(0);
    // The loop ends when the game is told to end, the time is up or the watched screen is gone.
    // The time is looked at only between deeds, so the last one may run a little over.
    bool going = true;
    while (going && Time::RealNow() < end && (watched.empty() || shown())) going = monkey.Act();
    monkey.LetGo();
    const double spent = Time::RealNow() - begun;
    // Being told to end is not a failure, and the ways out are not tried any more.
    if (!going) {
        return playtest.Print(
            Format("monkey: the game was told to end after {0} inputs over {1:F1} s", monkey.Deeds(), spent));
    }
    // Kept before Leave closes the screen, so that the report can tell whether random input or
    // Leave did it. Without an object it is false and Leave is skipped.
    const bool stayed = shown();
    if (stayed && !monkey.Leave(shown)) {
        Playtest::Fail(Format("{0} could not be left after {1} random inputs", screen->Path(), monkey.Deeds()));
    }
    playtest.Print(Format("monkey: {0} inputs over {3:F1} s in {1}{2}", monkey.Deeds(), scene,
                          watched.empty() ? ""
                          : stayed        ? ", then left by its ways out"
                                          : ", and it found a way out",
                          spent));
}

}  // namespace gloam
