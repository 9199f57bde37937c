// A logical pad button, and its picture in each style of pad.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class Sprite;

struct KeyIconData {
    // clang-format off
    enum class KeyID {
        Arrow_Top, Arrow_Right, Arrow_Down, Arrow_Left, Btn_Y, Btn_B, Btn_A, Btn_X,
        L1, L2, R1, R2, L3, R3, LeftStick, RightStick, Select, Pause
    };
    // clang-format on

    KeyID ID = KeyID::Arrow_Top;
    Shared<Sprite> icon_XBox, icon_PS4, icon_Switch;
};

}  // namespace gloam
