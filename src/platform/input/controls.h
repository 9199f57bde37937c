// Everything a player can press or push: keys, mouse buttons and pad controls, with their written names.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace gloam {

// A key by its place on the keyboard (its USB usage id), so WASD stays put under every layout.
// clang-format off
enum class Key {
    none = 0,
    a = 4, b, c, d, e, f, g, h, i, j, k, l, m, n, o, p, q, r, s, t, u, v, w, x, y, z,
    digit1, digit2, digit3, digit4, digit5, digit6, digit7, digit8, digit9, digit0,
    enter, escape, backspace, tab, space, minus, equals, leftBracket, rightBracket, backslash,
    semicolon = 51, apostrophe, backquote, comma, period, slash, capsLock,
    f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12,
    printScreen, scrollLock, pause, insert, home, pageUp, del, end, pageDown, right, left, down, up,
    numLock, keypadDivide, keypadMultiply, keypadMinus, keypadPlus, keypadEnter,
    keypad1, keypad2, keypad3, keypad4, keypad5, keypad6, keypad7, keypad8, keypad9, keypad0, keypadPeriod,
    leftCtrl = 224, leftShift, leftAlt, leftSystem, rightCtrl, rightShift, rightAlt, rightSystem,
    count
};

// A wheel notch is a press and a release within one frame.
enum class MouseButton { left, right, middle, back, forward, wheelUp, wheelDown, count };

// Face buttons go by place: `a` is the bottom one. Each direction of a stick is a control of its own, from 0 to 1.
enum class PadControl {
    a, b, x, y, select, start, leftStickClick, rightStickClick, leftShoulder, rightShoulder,
    dpadUp, dpadDown, dpadLeft, dpadRight, leftTrigger, rightTrigger,
    leftStickLeft, leftStickRight, leftStickDown, leftStickUp,
    rightStickLeft, rightStickRight, rightStickDown, rightStickUp,
    count
};
// clang-format on

enum class PadStick { left, right };

enum class DeviceType { none, keyboard, mouse, pad, touch };

// One control of any device. Written "key.w", "mouse.left" or "pad.rightTrigger".
struct InputControl {
    DeviceType device = DeviceType::none;
    int code = 0;

    InputControl() = default;
    InputControl(Key key) : device(DeviceType::keyboard), code(static_cast<int>(key)) {}
    InputControl(MouseButton button) : device(DeviceType::mouse), code(static_cast<int>(button)) {}
    InputControl(PadControl control) : device(DeviceType::pad), code(static_cast<int>(control)) {}

    static std::optional<InputControl> Parse(std::string_view name);
    std::string Name() const;
    // What is printed on it, for hints and the key-binding page: "W", "Left Shift", "LMB", "RT".
    std::string Caption() const;

    explicit operator bool() const { return device != DeviceType::none; }
    bool operator==(const InputControl&) const = default;
};

}  // namespace gloam
