#include "playtest/bot/hands.h"

#include "game/player/camera_controller.h"

namespace gloam {
namespace {

constexpr float kSineOfHalfSector = 0.383f;
// Keeps the cursor clear of the widgets along the edges of the screen.
constexpr float kCursorReach = 2.5f;

// A pad button for a key or a mouse button: with the right stick at rest, and while it aims. Aiming moves the attacks
// to the shoulders and triggers.
struct PadButton {
    PadControl plain, aiming;
    bool attacks = false;
};

std::optional<PadButton> PadButtonFor(Key key) {
    switch (key) {
        case Key::e: return PadButton{PadControl::a, PadControl::a};
        case Key::q: return PadButton{PadControl::b, PadControl::leftShoulder, true};
        case Key::space: return PadButton{PadControl::rightShoulder, PadControl::rightShoulder};
        case Key::tab: return PadButton{PadControl::select, PadControl::select};
        case Key::escape: return PadButton{PadControl::start, PadControl::start};
        default: return {};
    }
}

std::optional<PadButton> PadButtonFor(MouseButton button) {
    switch (button) {
        case MouseButton::left: return PadButton{PadControl::x, PadControl::rightTrigger, true};
        case MouseButton::right: return PadButton{PadControl::y, PadControl::leftTrigger, true};
        default: return {};
    }
}

Vec2 Sector(Vec2 direction) {
    const Vec2 way = direction.Normalized();
    const auto axis = [](float value) { return std::abs(value) > kSineOfHalfSector ? (value > 0 ? 1.0f : -1.0f) : 0; };
    return Vec2(axis(way.x), axis(way.y)).Normalized();
}

}  // namespace

template <class Control>
void Hands::Device<Control>::Apply(auto press, auto release) {
    for (const Control control : held) {
        if (!wanted.contains(control)) release(control);
    }
    for (const Control control : wanted) {
        if (!held.contains(control)) press(control);
    }
    held = std::exchange(wanted, {});
}

Hands::~Hands() {
    LetGo();
}

void Hands::LetGo() {
    keys_.wanted.clear();
    buttons_.wanted.clear();
    padTaps_.clear();
    walk_ = aim_ = {};
    slotWanted_ = false;
    Apply();
}

void Hands::Tap(Key key) {
    if (!keys_.held.contains(key)) Hold(key);
}

void Hands::Tap(MouseButton button) {
    if (!buttons_.held.contains(button)) Hold(button);
}

void Hands::Tap(PadControl control) {
    if (!padControls_.held.contains(control)) padTaps_.insert(control);
}

void Hands::Walk(Vec2 direction) {
    const Vec2 way = Sector(direction);
    if (OnPad()) {
        walk_ = way;
        return;
    }
    if (way.x != 0) Hold(way.x > 0 ? Key::d : Key::a);
    if (way.y != 0) Hold(way.y > 0 ? Key::w : Key::s);
}

void Hands::Aim(Vec2 from, Vec2 target) {
    if (OnPad()) {
        aim_ = (target - from).Normalized();
        return;
    }
    const Vec2 point = from + (target - from).Normalized() * kCursorReach;
    VirtualInput::MoveMouse(CameraController::Instance->cam()->WorldToScreen(point));
}

void Hands::Apply() {
    if (OnPad()) return ApplyToPad();
    keys_.Apply([](Key key) { VirtualInput::Press(key); }, [](Key key) { VirtualInput::Release(key); });
    buttons_.Apply([](MouseButton button) { VirtualInput::Press(button); },
                   [](MouseButton button) { VirtualInput::Release(button); });
}

// An attack on a trigger counts only once the stick already aims, so a new aim holds it back for a frame. A quick slot
// is used by the left shoulder once the right stick is at rest, and no attack is made meanwhile.
void Hands::ApplyToPad() {
    const PadId pad = *pad_;
    const Vec2 aim = slotWanted_ ? Vec2() : aim_;
    const bool aiming = aim != Vec2();
    const bool aimed = aiming && rightStick_ != Vec2();
    std::set<PadControl> wanted = std::exchange(padTaps_, {});
    const auto add = [&](const std::optional<PadButton>& button) {
        if (!button || (slotWanted_ && button->attacks)) return;
        if (!aiming) {
            wanted.insert(button->plain);
        } else if (aimed || !button->attacks) {
            wanted.insert(button->aiming);
        }
    };
    for (const Key key : keys_.wanted) add(PadButtonFor(key));
    for (const MouseButton button : buttons_.wanted) add(PadButtonFor(button));
    if (slotWanted_ && rightStick_ == Vec2()) wanted.insert(PadControl::leftShoulder);
    // With the right trigger held, A opens the whole map, so a use lets the trigger go.
    if (wanted.contains(PadControl::a)) wanted.erase(PadControl::rightTrigger);

    padControls_.wanted = std::move(wanted);
    padControls_.Apply([pad](PadControl control) { VirtualInput::Press(pad, control); },
                       [pad](PadControl control) { VirtualInput::Release(pad, control); });
    keys_.held = std::exchange(keys_.wanted, {});
    buttons_.held = std::exchange(buttons_.wanted, {});
    if (walk_ != leftStick_) VirtualInput::MoveStick(pad, PadStick::left, leftStick_ = walk_);
    if (aim != rightStick_) VirtualInput::MoveStick(pad, PadStick::right, rightStick_ = aim);
    walk_ = aim_ = {};
    slotWanted_ = false;
}

}  // namespace gloam
