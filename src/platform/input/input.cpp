/*
 * Answers questions about the current frame from the state that Devices holds, keeping none of its
 * own. Questions about single controls go through StateOf, and lists and totals are read from
 * Devices directly. The clipboard and the touch screen are Hardware's business, and SetTextEntry
 * has to inform both.
 */
#include "platform/input/input.h"

#include <algorithm>

#include "platform/input/devices.h"
#include "platform/input/hardware.h"

namespace gloam {
namespace {

// Keyboard and mouse controls are looked up under kNoPad; the pad queries name their pad.
const ControlState& StateOf(InputControl control, PadId pad = kNoPad) {
    return Devices::Get().State(control, pad);
}

// Devices also lists wheel steps as presses, so these are ruled out by name. For pads the test
// relies on the order of PadControl: codes from leftStickLeft onwards do not count as buttons.
bool IsButton(const Devices::Press& press) {
    const InputControl control = press.control;
    if (control.device == DeviceType::pad) return control.code < static_cast<int>(PadControl::leftStickLeft);
    return control != MouseButton::wheelUp && control != MouseButton::wheelDown;
}

}  // namespace

// clang-format off
bool Input::IsHeld(Key key) { return StateOf(key).held; }
bool Input::WentDown(Key key) { return StateOf(key).wentDown; }
bool Input::WentUp(Key key) { return StateOf(key).wentUp; }
bool Input::WasTyped(Key key) { return StateOf(key).wentDown || StateOf(key).repeated; }
bool Input::AnyWentDown() { return std::ranges::any_of(Devices::Get().presses, IsButton); }

bool Input::IsHeld(MouseButton button) { return StateOf(button).held; }
bool Input::WentDown(MouseButton button) { return StateOf(button).wentDown; }
bool Input::WentUp(MouseButton button) { return StateOf(button).wentUp; }
Vec2 Input::MousePosition() { return Devices::Get().mousePosition; }
Vec2 Input::MouseDelta() { return Devices::Get().mouseDelta; }
float Input::MouseWheel() { return Devices::Get().wheel; }

bool Input::IsHeld(PadId pad, PadControl control) { return StateOf(control, pad).held; }
bool Input::WentDown(PadId pad, PadControl control) { return StateOf(control, pad).wentDown; }
bool Input::WentUp(PadId pad, PadControl control) { return StateOf(control, pad).wentUp; }
float Input::Value(PadId pad, PadControl control) { return StateOf(control, pad).value; }

std::span<const Touch> Input::Touches() { return Devices::Get().touches; }
DeviceType Input::LastUsedDevice() { return Devices::Get().lastUsed; }
const std::string& Input::TypedText() { return Devices::Get().typedText; }
bool Input::IsTextEntry() { return Devices::Get().textEntry; }
bool Input::HasTouchScreen() {
    return Hardware::Get().HasTouchScreen();
}

std::string Input::Clipboard() { return Hardware::Get().Clipboard(); }
void Input::SetClipboard(const std::string& text) { Hardware::Get().SetClipboard(text); }
// clang-format on

std::vector<PadId> Input::Pads() {
    std::vector<PadId> pads;
    // The ids are copied, so a caller can walk through the result while the pads in Devices
    // change.
    for (const auto& [pad, state] : Devices::Get().pads) pads.push_back(pad);
    return pads;
}

void Input::SetTextEntry(bool active) {
    // The flag in Devices keeps keys from raising actions, and Hardware switches SDL's text
    // events. With only one of them set, typing would trigger actions or yield no text.
    Devices::Get().textEntry = active;
    Hardware::Get().SetTextEntry(active);
}

}  // namespace gloam
