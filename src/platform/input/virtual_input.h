// Devices for tests and playtests. Their events join the queue of the real ones and are seen in the next frame.
#pragma once

#include <string>

#include "platform/input/input.h"

namespace gloam {

class VirtualInput {
public:
    static void Press(Key key);
    static void Release(Key key);
    static void Type(std::string text);

    static void MoveMouse(Vec2 position);
    static void Press(MouseButton button);
    static void Release(MouseButton button);
    static void TurnWheel(float notches);

    static PadId PlugPad();
    static void UnplugPad(PadId pad);
    static void Press(PadId pad, PadControl control);
    static void Release(PadId pad, PadControl control);
    // Each axis from -1 to 1, y up, before the dead zone.
    static void MoveStick(PadId pad, PadStick stick, Vec2 deflection);

    static void TouchDown(int finger, Vec2 position);
    static void TouchMove(int finger, Vec2 position);
    static void TouchUp(int finger);

    static void SetFocus(bool focused);
    static void CloseWindow();
};

}  // namespace gloam
