/*
 * Press, clicks and submits all pass through Operate, which plays the sound before it raises
 * onClick.
 */
#include "platform/widgets/button.h"

namespace gloam {

REFLECT(Button, Control) {
    FIELDS(onClick);
    METHODS(Press);
}

void Button::Press() {
    if (IsUsable()) Operate();
}

void Button::Operate() {
    PlaySound();
    onClick.Invoke();
}

}  // namespace gloam
