#include "game/player/key_binding.h"

#include "platform/input/input_player.h"

namespace gloam {

REFLECT(KeyBinding, Component) {}

void KeyBinding::OnFrame() {
    const InputPlayer& player = InputPlayer::Get(0);
    InputDataTriggers& pressed = InputData(0).WasPressed;
    pressed.Btn_A.triggered = player.WentDown("Accept");
    pressed.Btn_B.triggered = player.WentDown("Cancel");
    pressed.Btn_Y.triggered = player.WentDown("Btn_Y");
}

}  // namespace gloam
