/*
 * Wraps each simulated action in a device event and posts it to the Devices of the InputSystem. No
 * state is kept here: a press posts no release of its own, so the caller must do that, and the pad
 * calls take the id that PlugPad returned.
 */
#include "platform/input/virtual_input.h"

#include "platform/input/devices.h"

namespace gloam {
namespace {

void Post(DeviceEvent event) {
    Devices::Get().Post(std::move(event));
}

}  // namespace

// clang-format off
void VirtualInput::Press(Key key) { Post(device_event::KeyChanged{key, true}); }
void VirtualInput::Release(Key key) { Post(device_event::KeyChanged{key, false}); }
void VirtualInput::Type(std::string text) { Post(device_event::TextTyped{std::move(text)}); }

void VirtualInput::Press(MouseButton button) { Post(device_event::MouseButtonChanged{button, true}); }
void VirtualInput::Release(MouseButton button) { Post(device_event::MouseButtonChanged{button, false}); }
void VirtualInput::TurnWheel(float notches) { Post(device_event::WheelTurned{notches}); }

void VirtualInput::UnplugPad(PadId pad) { Post(device_event::PadPlugged{pad, false}); }
// A pad control carries an amount instead of a flag: 1 is fully pressed and 0 is released.
void VirtualInput::Press(PadId pad, PadControl control) { Post(device_event::PadControlMoved{pad, control, 1}); }
void VirtualInput::Release(PadId pad, PadControl control) { Post(device_event::PadControlMoved{pad, control, 0}); }

void VirtualInput::TouchDown(int finger, Vec2 at) { Post(device_event::FingerChanged{finger, Touch::Phase::began, at}); }
void VirtualInput::TouchMove(int finger, Vec2 to) { Post(device_event::FingerChanged{finger, Touch::Phase::moved, to}); }
// The end of a touch carries a zero position, not the place where the finger lifted.
void VirtualInput::TouchUp(int finger) { Post(device_event::FingerChanged{finger, Touch::Phase::ended, {}}); }

void VirtualInput::SetFocus(bool focused) { Post(device_event::FocusChanged{focused}); }
void VirtualInput::CloseWindow() { Post(device_event::WindowClosed{}); }
// clang-format on

void VirtualInput::MoveMouse(Vec2 position) {
    // Just the position is known here, so the optional second part stays empty.
    Post(device_event::MouseMoved{position, std::nullopt});
}

PadId VirtualInput::PlugPad() {
    // The id is handed out at once while the plugging waits in the queue, so the caller can post
    // presses for the pad straight away and they line up behind it.
    const PadId pad = Devices::Get().NewPadId();
    Post(device_event::PadPlugged{pad, true});
    return pad;
}

void VirtualInput::MoveStick(PadId pad, PadStick stick, Vec2 deflection) {
    const bool left = stick == PadStick::left;
    // Each axis is named by the control at its negative end, left for x and down for y, so a
    // deflection of {-1, 0} is fully left.
    Devices::Get().PostAxis(pad, left ? PadControl::leftStickLeft : PadControl::rightStickLeft, deflection.x);
    Devices::Get().PostAxis(pad, left ? PadControl::leftStickDown : PadControl::rightStickDown, deflection.y);
}

}  // namespace gloam
