// One local player's input in this frame. Screens read the face buttons and the triggers; the hero reads the rest.
#pragma once

#include "platform/common/vec.h"

namespace gloam {

// A button that went down in this frame. It is cleared only by the next read, so everyone sees a press exactly once.
struct IDTrigger {
    bool triggered = false;

    void Active() { triggered = true; }
    void Reset() { triggered = false; }
};

struct InputDataTriggers {
    IDTrigger Btn_AttackMain, Btn_AttackPower, Btn_AttackSpecial;
    IDTrigger Btn_GamepadUseSlot, Btn_GamepadSlotPrev, Btn_GamepadSlotNext;
    IDTrigger Btn_A, Btn_B, Btn_X, Btn_Y;
    IDTrigger Btn_Up, Btn_Down, Btn_Right, Btn_Left;
    IDTrigger Btn_Start, Btn_Select, Btn_R1, Btn_L1, Btn_R2, Btn_L2;
    IDTrigger Btn_Key1, Btn_Key2, Btn_Key3, Btn_Key4, Btn_Key5;

    void Reset() { *this = {}; }
};

struct HeldButtons {
    bool attackMainPressed = false, attackStrPressed = false, runButtonPressed = false;
    bool A_pressed = false, B_pressed = false, X_pressed = false, Y_pressed = false;
    bool RS_pressed = false, RT_pressed = false;
    bool dir_left_pressed = false, dir_right_pressed = false, LShift_pressed = false;
    bool RStickActive = false;
    // These holds began on the shoulder buttons while the right stick aimed, and end when it is let go.
    bool needResetAfterRotation = false, blockWasPressedInRotation = false;
};

struct InputData : HeldButtons {
    Vec2 movementDirection;
    Vec2 rotateDirection;
    float mouseScrollWheel = 0;
    float rollButtonPressed = 0;
    float startButtonPressed = 0;  // Seconds for which a player who is not playing has held Start.
    InputDataTriggers WasPressed;

    // Lets go of every button; the axes and the triggers stay.
    void Reset() {
        static_cast<HeldButtons&>(*this) = {};
        rollButtonPressed = 0;
    }
};

}  // namespace gloam
