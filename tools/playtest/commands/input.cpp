// Playing by hand: keys, the mouse, pads, fingers and typing, all sent as device events.
// Screen points are pixels from the top left corner, as they are read off a screenshot.
#include "platform/common/text.h"
#include "platform/input/virtual_input.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "playtest/command.h"

namespace gloam {
namespace {

// How long a press lasts when the script gives no time.
constexpr float kTapSeconds = 0.05f;
constexpr int kDragSteps = 12;

// Pixels of the screenshot; or, when the last word is "world", a point of the world under the main camera, which stays
// put whatever the size of the window.
Vec2 PointAt(const Arguments& args, int index) {
    const Vec2 given{args.Number(index), args.Number(index + 1)};
    // The height of the screen is needed because screen points count y from the bottom: in a
    // window 720 pixels high, a y of 100 on the screenshot becomes 620.
    if (args.Text(args.Size() - 1) != "world") return {given.x, static_cast<float>(Screen::Height()) - given.y};
    const Ref<Camera> camera = Camera::Main();
    if (!camera) Playtest::Fail("there is no camera to see the world through");
    return camera->WorldToScreen(given);
}

// Presses for a moment or for the seconds given; the words "down" and "up" do only that half.
void Operate(Playtest& playtest, const Arguments& args, int howIndex, auto press, auto release) {
    const std::string how = howIndex < args.Size() ? args.Text(howIndex) : "";
    // With "down" the press is left standing for a later command to end, and with "up" only the
    // release is sent. A number, or no word at all, does both with the time in between.
    if (how != "up") press();
    if (how != "up" && how != "down") playtest.RunFor(args.Number(howIndex, kTapSeconds));
    if (how != "down") release();
    // Gives the game a frame with the new state before the next command of the script.
    playtest.RunFrames(1);
}

// Expects the caller to have pressed at the first point already, so it begins at step 1, and step
// 12 lands on the second point. From x 0 to x 120, step 3 is at 30. Both points are worked out
// anew at each step, so a drag between points of the world follows a camera that moves meanwhile.
void Drag(Playtest& playtest, const Arguments& args, auto moveTo) {
    for (int step = 1; step <= kDragSteps; ++step) {
        playtest.RunFrames(1);
        moveTo(PointAt(args, 0) + (PointAt(args, 2) - PointAt(args, 0)) * static_cast<float>(step) / kDragSteps);
    }
    // Lets a frame see the last position before the caller releases.
    playtest.RunFrames(1);
}

// Pads are plugged in when first used.
PadId PadNumber(Playtest& playtest, int number) {
    // A pad may be listed only after a frame has run, so each one is given a frame before the
    // count is taken again. Asking for pad 2 with none plugged in plugs two.
    while (Count(Input::Pads()) < number) {
        VirtualInput::PlugPad();
        playtest.RunFrames(1);
    }
    // Scripts count pads from 1, the list from 0.
    return Input::Pads()[number - 1];
}

// The pad is plugged in before the word is looked at, so "plug" has nothing left to do but run the
// last frame. A word that is none of the special ones is taken for a button.
void UsePad(Playtest& playtest, const Arguments& args, int number) {
    const PadId pad = PadNumber(playtest, number);
    const std::string& what = args.Text(0);
    if (what == "unplug") {
        VirtualInput::UnplugPad(pad);
    } else if (what == "left" || what == "right") {
        // The stick is not brought back to the centre here; a script does that with 0 0.
        VirtualInput::MoveStick(pad, what == "left" ? PadStick::left : PadStick::right,
                                {args.Number(1), args.Number(2)});
    } else if (what != "plug") {
        const auto control = Named<PadControl>("pad", what);
        // Operate runs its own closing frame, so this returns past the one below.
        return Operate(
            playtest, args, 1, [=] { VirtualInput::Press(pad, control); },
            [=] { VirtualInput::Release(pad, control); });
    }
    playtest.RunFrames(1);
}

}  // namespace

PLAYTEST_COMMAND("key", "KEY[+KEY] [SECONDS|down|up]", "presses keys: w, space, leftCtrl+z") {
    std::vector<Key> keys;
    for (const std::string& name : text::Split(args.Text(0), '+')) keys.push_back(Named<Key>("key", name));
    const auto press = [&] {
        // All keys go down within one frame in the order written, so in leftCtrl+z the modifier is
        // pressed first.
        for (Key key : keys) VirtualInput::Press(key);
    };
    // One at a time and the last first, so that a modifier outlasts its key.
    const auto release = [&] {
        // Stops with one key left, which is released below without a frame of its own, since
        // Operate runs one afterwards. For leftCtrl+z: z is released, a frame runs, then leftCtrl
        // is released.
        for (; keys.size() > 1; keys.pop_back()) {
            VirtualInput::Release(keys.back());
            playtest.RunFrames(1);
        }
        VirtualInput::Release(keys.back());
    };
    Operate(playtest, args, 1, press, release);
}

PLAYTEST_COMMAND("type", "TEXT", "types text") {
    VirtualInput::Type(args.Rest(0));
    playtest.RunFrames(1);
}

PLAYTEST_COMMAND("mouse", "left|right|middle [SECONDS|down|up]", "presses a mouse button where the cursor is") {
    const auto button = Named<MouseButton>("mouse", args.Text(0));
    Operate(
        playtest, args, 1, [=] { VirtualInput::Press(button); }, [=] { VirtualInput::Release(button); });
}

PLAYTEST_COMMAND("mouse move", "X Y [world]",
                 "moves the cursor to a pixel of the screenshot, or to a point of the world") {
    VirtualInput::MoveMouse(PointAt(args, 0));
    playtest.RunFrames(1);
}

PLAYTEST_COMMAND("mouse drag", "X Y X Y [world]", "drags with the left button, between pixels or points of the world") {
    // The cursor has to be at the start before the button goes down, or the drag would begin
    // wherever it was left.
    VirtualInput::MoveMouse(PointAt(args, 0));
    VirtualInput::Press(MouseButton::left);
    Drag(playtest, args, VirtualInput::MoveMouse);
    VirtualInput::Release(MouseButton::left);
    playtest.RunFrames(1);
}

PLAYTEST_COMMAND("mouse wheel", "NOTCHES", "turns the wheel; positive is up") {
    VirtualInput::TurnWheel(args.Number(0));
    playtest.RunFrames(1);
}

PLAYTEST_COMMAND("pad", "BUTTON [SECONDS|down|up] | left|right X Y | plug | unplug",
                 "works the first pad or its sticks") {
    UsePad(playtest, args, 1);
}

PLAYTEST_COMMAND("pad2", "(as pad)", "works the second pad") {
    UsePad(playtest, args, 2);
}

PLAYTEST_COMMAND("touch", "X Y [SECONDS]", "taps or holds a pixel of the screenshot") {
    // `touch` and `touch drag` both use finger 0, so `finger 0` acts on the same one.
    Operate(
        playtest, args, 2, [&] { VirtualInput::TouchDown(0, PointAt(args, 0)); }, [] { VirtualInput::TouchUp(0); });
}

PLAYTEST_COMMAND("touch drag", "X Y X Y [SECONDS]", "swipes, resting at the end for the seconds given") {
    VirtualInput::TouchDown(0, PointAt(args, 0));
    Drag(playtest, args, [](Vec2 point) { VirtualInput::TouchMove(0, point); });
    // The finger is still down here, so the swipe can end at rest. With no seconds given the rest
    // is 0.
    playtest.RunFor(args.Number(4, 0));
    VirtualInput::TouchUp(0);
    playtest.RunFrames(1);
}

PLAYTEST_COMMAND("finger", "NUMBER X Y | NUMBER up", "puts down, moves or lifts one of several fingers") {
    if (args.Text(1) == "up") {
        VirtualInput::TouchUp(args.Integer(0));
    } else {
        // The point starts at word 1, since word 0 is the number of the finger.
        VirtualInput::TouchDown(args.Integer(0), PointAt(args, 1));
    }
    playtest.RunFrames(1);
}

PLAYTEST_COMMAND("focus", "on|off", "gives the window the focus or takes it away") {
    // Any word but "on" takes the focus away.
    VirtualInput::SetFocus(args.Text(0) == "on");
    playtest.RunFrames(1);
}

}  // namespace gloam
