// The state of every device, and the events that change it. Private to the input area: Input is its public face.
#pragma once

#include <array>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/input/input.h"

namespace gloam {

namespace device_event {
struct KeyChanged {
    Key key;
    bool held;
};
struct TextTyped {
    std::string text;
};
struct MouseMoved {
    Vec2 position;
    std::optional<Vec2> delta;  // a locked cursor moves without getting anywhere
};
struct MouseButtonChanged {
    MouseButton button;
    bool held;
};
struct WheelTurned {
    float notches;
};
struct PadPlugged {
    PadId pad;
    bool plugged;
};
struct PadControlMoved {
    PadId pad;
    PadControl control;
    float value;
};
struct FingerChanged {
    long long id;
    Touch::Phase phase;
    Vec2 position;
};
struct FocusChanged {
    bool focused;
};
struct WindowClosed {};
}  // namespace device_event

using DeviceEvent = std::variant<device_event::KeyChanged, device_event::TextTyped, device_event::MouseMoved,
                                 device_event::MouseButtonChanged, device_event::WheelTurned, device_event::PadPlugged,
                                 device_event::PadControlMoved, device_event::FingerChanged, device_event::FocusChanged,
                                 device_event::WindowClosed>;

struct ControlState {
    float value = 0;
    bool held = false;
    bool wentDown = false;
    bool wentUp = false;
    bool repeated = false;

    void SetHeld(bool nowHeld);
    void ForgetEdges() { wentDown = wentUp = repeated = false; }
};

struct PadState {
    static constexpr auto kControlCount = static_cast<std::size_t>(PadControl::count);

    std::array<float, kControlCount> raw{};
    std::array<ControlState, kControlCount> controls;
};

class Devices {
public:
    static Devices& Get();

    void Post(DeviceEvent event) { queue_.push_back(std::move(event)); }
    // Posts both halves of a stick's axis, which runs from -1 at `negative` to 1 at the control after it.
    void PostAxis(PadId pad, PadControl negative, float value);
    PadId NewPadId() { return nextPad_++; }
    // Starts a frame: forgets the last one's edges and applies what has been posted.
    void Advance();

    // `pad` matters for pad controls only. An unknown pad or control is at rest.
    const ControlState& State(InputControl control, PadId pad = kNoPad) const;

    // Hides this frame's presses from whoever reads the devices after this.
    void SwallowPresses();

    struct Press {
        InputControl control;
        PadId pad = kNoPad;
    };

    std::vector<Press> presses;  // of this frame, in order
    Vec2 mousePosition;
    Vec2 mouseDelta;
    float wheel = 0;
    std::vector<Touch> touches;
    std::map<PadId, PadState> pads;
    std::string typedText;
    DeviceType lastUsed = DeviceType::none;
    bool textEntry = false;
    bool focused = true;
    bool closeRequested = false;

private:
    void ForgetLastFrame();
    bool MustWait(const DeviceEvent& event) const;
    void Apply(const device_event::KeyChanged& event);
    void Apply(const device_event::TextTyped& event);
    void Apply(const device_event::MouseMoved& event);
    void Apply(const device_event::MouseButtonChanged& event);
    void Apply(const device_event::WheelTurned& event);
    void Apply(const device_event::PadPlugged& event);
    void Apply(const device_event::PadControlMoved& event);
    void Apply(const device_event::FingerChanged& event);
    void Apply(const device_event::FocusChanged& event);
    void Apply(const device_event::WindowClosed& event);
    void SetButton(ControlState& state, bool held, Press press);
    void SetPadValue(PadId pad, PadControl control, float value);
    void RefreshStick(PadId pad, PadControl first);
    int FreeFinger() const;

    std::deque<DeviceEvent> queue_;
    std::array<ControlState, static_cast<std::size_t>(Key::count)> keys_;
    std::array<ControlState, static_cast<std::size_t>(MouseButton::count)> mouseButtons_;
    std::map<long long, int> fingers_;  // the device's id -> Touch::finger
    PadId nextPad_ = 0;
};

}  // namespace gloam
