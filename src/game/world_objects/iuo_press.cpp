#include "game/world_objects/iuo_press.h"

#include "game/world_objects/iuo.h"

namespace gloam {

REFLECT(IUOPress, IUO) {
    FIELDS(pressTimeRequired);
}

void IUOPress::OnPhysicsStep() {
    // A hold that was broken off by walking away must not count towards the next one.
    if (!target) return ResetPress();
    OnStay();
    if (!_pressed) return ResetPress();
    pressTimer_ += Time::kStep;
    if (pressTimer_ < pressTimeRequired) return;
    OnUse();
    _pressed = false;
}

}  // namespace gloam
