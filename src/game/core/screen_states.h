// What the player is looking at during a run, and what they play with. Both are stored and sent as numbers.
#pragma once

namespace gloam {

enum class ScreenStates {
    GAME,
    PAUSE,
    INVENTORY,
    DEATHSCREEN,
    INPUT_SETTINGS,  // Arranging the touch controls.
    OTHER,           // Any other modal screen.
};

enum class InputTypes { STICK, ARROWS, GAMEPAD, PC, _ALL };

constexpr bool IsTouch(InputTypes type) {
    return type < InputTypes::GAMEPAD;
}

}  // namespace gloam
