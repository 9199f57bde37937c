// One local player's input in this frame.
#pragma once

#include "platform/common/vec.h"

namespace gloam {

// A button that went down in this frame.
struct IDTrigger {
    bool triggered = false;
};

// TODO(player): the other buttons, here and in InputData.
struct InputDataTriggers {
    IDTrigger Btn_A, Btn_B, Btn_X, Btn_Y, Btn_L2, Btn_R2;
};

struct InputData {
    Vec2 movementDirection;
    Vec2 rotateDirection;
    InputDataTriggers WasPressed;

    // TODO(player): release the held buttons.
    void Reset() {}
};

}  // namespace gloam
