/*
 * Turns a queue of posted events into the state of all devices for one frame. Post and PostAxis
 * only add to the queue; Advance clears the last frame's edges and sums, runs the Apply overload
 * for each event in order, then works out the sticks. Keys, buttons, triggers and stick directions
 * all pass through SetButton, which lists new presses. A finger's lift that must wait stops the
 * loop, so it and everything behind it stay queued for the next Advance and the order holds.
 */
#include "platform/input/devices.h"

#include <algorithm>
#include <cmath>

namespace gloam {
namespace {

constexpr float kStickDeadZone = 0.2f;
constexpr float kTriggerDeadZone = 0.1f;
// Apart, so that a stick or trigger resting near the threshold does not chatter.
constexpr float kPressAbove = 0.5f;
constexpr float kReleaseBelow = 0.35f;

template <class Enum>
constexpr std::size_t Slot(Enum value) {
    return static_cast<std::size_t>(value);
}

PadControl Following(PadControl control, int steps) {
    return static_cast<PadControl>(static_cast<int>(control) + steps);
}

// Stretches what lies past the dead zone over the full range, so there is no jump at its edge:
// with a zone of 0.1, 0.1 gives 0, 0.55 gives 0.5 and 1 gives 1.
float PastDeadZone(float value, float deadZone) {
    return std::clamp((value - deadZone) / (1 - deadZone), 0.0f, 1.0f);
}

}  // namespace

void ControlState::SetHeld(bool nowHeld) {
    // Edges add up over the frame: a press and release between two Advances leaves held false but
    // both edges set, so a quick tap is not lost.
    wentDown |= nowHeld && !held;
    wentUp |= held && !nowHeld;
    held = nowHeld;
}

void Devices::PostAxis(PadId pad, PadControl negative, float value) {
    // Both halves are posted each time, so a stick that flips from -0.7 to 0.4 also brings its
    // negative side back to 0.
    Post(device_event::PadControlMoved{pad, negative, std::max(-value, 0.0f)});
    Post(device_event::PadControlMoved{pad, Following(negative, 1), std::max(value, 0.0f)});
}

void Devices::Advance() {
    ForgetLastFrame();
    while (!queue_.empty() && !MustWait(queue_.front())) {
        std::visit([this](const auto& event) { Apply(event); }, queue_.front());
        queue_.pop_front();
    }
    // Sticks wait until the queue is done because the two axes arrive as separate events, and the
    // round dead zone needs both.
    for (const auto& [pad, state] : pads) {
        RefreshStick(pad, PadControl::leftStickLeft);
        RefreshStick(pad, PadControl::rightStickLeft);
    }
}

const ControlState& Devices::State(InputControl control, PadId pad) const {
    static constexpr ControlState kAtRest;
    const auto find = [&](const auto& states) -> const ControlState& {
        // A negative code becomes a huge index, so the one comparison covers both ends.
        return Slot(control.code) < states.size() ? states[Slot(control.code)] : kAtRest;
    };
    switch (control.device) {
        case DeviceType::keyboard: return find(keys_);
        case DeviceType::mouse: return find(mouseButtons_);
        case DeviceType::pad: return pads.contains(pad) ? find(pads.at(pad).controls) : kAtRest;
        default: return kAtRest;
    }
}

void Devices::SwallowPresses() {
    // Only the edges and the list of presses go; held and value stay, so a control still down does
    // not count as pressed again.
    std::ranges::for_each(keys_, &ControlState::ForgetEdges);
    std::ranges::for_each(mouseButtons_, &ControlState::ForgetEdges);
    for (auto& [pad, state] : pads) std::ranges::for_each(state.controls, &ControlState::ForgetEdges);
    presses.clear();
}

void Devices::ForgetLastFrame() {
    SwallowPresses();
    // A notch never stays held, so no release event would bring these values back to 0.
    mouseButtons_[Slot(MouseButton::wheelUp)].value = mouseButtons_[Slot(MouseButton::wheelDown)].value = 0;

    std::erase_if(touches, [](const Touch& touch) { return touch.phase == Touch::Phase::ended; });
    for (Touch& touch : touches) {
        touch.phase = Touch::Phase::stationary;
        touch.delta = {};
    }
    typedText.clear();
    mouseDelta = {};
    wheel = 0;
    closeRequested = false;
}

// A finger that came down in this frame is lifted in the next, so that readers see both phases.
bool Devices::MustWait(const DeviceEvent& event) const {
    const auto* finger = std::get_if<device_event::FingerChanged>(&event);
    if (!finger || finger->phase != Touch::Phase::ended || !fingers_.contains(finger->id)) return false;
    // The search cannot miss: an id enters fingers_ together with its touch, and leaves it when
    // the touch is marked ended.
    return std::ranges::find(touches, fingers_.at(finger->id), &Touch::finger)->phase == Touch::Phase::began;
}

void Devices::SetButton(ControlState& state, bool held, Press press) {
    // Only a change from up to down counts, so key repeats and releases neither list a press nor
    // change lastUsed.
    if (held && !state.held) {
        presses.push_back(press);
        lastUsed = press.control.device;
    }
    state.SetHeld(held);
    state.value = held ? 1 : 0;
}

void Devices::Apply(const device_event::KeyChanged& event) {
    if (event.key <= Key::none || event.key >= Key::count) return;
    ControlState& state = keys_[Slot(event.key)];
    // Must come before SetButton, which overwrites the held state it compares with.
    state.repeated |= event.held && state.held;
    SetButton(state, event.held, {event.key});
}

void Devices::Apply(const device_event::TextTyped& event) {
    typedText += event.text;
}

void Devices::Apply(const device_event::MouseMoved& event) {
    mouseDelta += event.delta.value_or(event.position - mousePosition);
    mousePosition = event.position;
    lastUsed = DeviceType::mouse;
}

void Devices::Apply(const device_event::MouseButtonChanged& event) {
    SetButton(mouseButtons_[Slot(event.button)], event.held, {event.button});
}

void Devices::Apply(const device_event::WheelTurned& event) {
    if (event.notches == 0) return;
    wheel += event.notches;
    const MouseButton direction = event.notches > 0 ? MouseButton::wheelUp : MouseButton::wheelDown;
    ControlState& state = mouseButtons_[Slot(direction)];
    // Taken before SetButton sets the value to 1. Turns of 1 and 2 notches up in one frame leave
    // 3, and list two presses.
    const float turned = state.value + std::abs(event.notches);
    SetButton(state, true, {direction});
    state.SetHeld(false);
    state.value = turned;
}

void Devices::Apply(const device_event::PadPlugged& event) {
    if (event.plugged) {
        pads.try_emplace(event.pad);
    } else {
        pads.erase(event.pad);
    }
}

void Devices::Apply(const device_event::PadControlMoved& event) {
    // Without this, the lookup below would bring an unplugged pad back as a new entry.
    if (!pads.contains(event.pad)) return;
    pads[event.pad].raw[Slot(event.control)] = event.value;
    if (event.control < PadControl::leftStickLeft) {
        SetPadValue(event.pad, event.control, PastDeadZone(event.value, kTriggerDeadZone));
    }
}

void Devices::SetPadValue(PadId pad, PadControl control, float value) {
    ControlState& state = pads[pad].controls[Slot(control)];
    // With 0.6, 0.4 and 0.3 in turn, the control goes down, stays down at 0.4 and comes up at 0.3.
    // From rest, 0.4 would not press it.
    SetButton(state, value > (state.held ? kReleaseBelow : kPressAbove), {control, pad});
    state.value = value;
}

// The dead zone is round, so that aiming does not snap to the axes.
void Devices::RefreshStick(PadId pad, PadControl first) {
    constexpr int kDirections = 4;
    // Relies on the enum's order of left, right, down, up. Raw values of 0.36 right and 0.48 up
    // have length 0.6, which becomes 0.5, so they end as 0.3 and 0.4: same direction, new length.
    const float* raw = &pads[pad].raw[Slot(first)];
    const float length = std::hypot(raw[1] - raw[0], raw[3] - raw[2]);
    const float scale = length > kStickDeadZone ? PastDeadZone(length, kStickDeadZone) / length : 0;
    for (int direction = 0; direction < kDirections; ++direction) {
        SetPadValue(pad, Following(first, direction), raw[direction] * scale);
    }
}

// Gives the lowest free number: with 0 and 2 in touches, 1. A touch that ended in this frame still
// holds its number.
int Devices::FreeFinger() const {
    int finger = 0;
    while (std::ranges::count(touches, finger, &Touch::finger) > 0) ++finger;
    return finger;
}

void Devices::Apply(const device_event::FingerChanged& event) {
    if (!fingers_.contains(event.id)) {
        if (event.phase != Touch::Phase::began) return;
        fingers_[event.id] = FreeFinger();
        touches.push_back({fingers_[event.id], Touch::Phase::began, event.position, {}});
        lastUsed = DeviceType::touch;
        return;
    }
    Touch& touch = *std::ranges::find(touches, fingers_[event.id], &Touch::finger);
    if (event.phase == Touch::Phase::ended) {
        touch.phase = Touch::Phase::ended;
        fingers_.erase(event.id);
        return;
    }
    // Several moves in one frame add up, and a finger that has just come down keeps the phase
    // began even if it also moved.
    touch.delta += event.position - touch.position;
    touch.position = event.position;
    if (touch.phase == Touch::Phase::stationary) touch.phase = Touch::Phase::moved;
}

// Releases go to the window that has the focus, so whatever is held now would stay held for good.
void Devices::Apply(const device_event::FocusChanged& event) {
    focused = event.focused;
    if (focused) return;
    // The empty Press is never listed, since SetButton uses it only when a control goes down.
    for (ControlState& key : keys_) SetButton(key, false, {});
    for (ControlState& button : mouseButtons_) SetButton(button, false, {});
    for (Touch& touch : touches) touch.phase = Touch::Phase::ended;
    fingers_.clear();
}

void Devices::Apply(const device_event::WindowClosed&) {
    closeRequested = true;
}

}  // namespace gloam
