// A kind that is used by holding the button down for a while.
#pragma once

#include "game/world_objects/iuo.h"

namespace gloam {

class IUOPress : public IUO {
public:
    float pressTimeRequired = 0;
    bool _pressed = false;

    float pressTimer() const { return pressTimer_; }
    void OnPress(bool pressed) { _pressed = pressed; }
    void ResetPress() { pressTimer_ = 0; }

    void OnExit() override { _pressed = false; }
    void OnPhysicsStep() override;

private:
    float pressTimer_ = 0;
};

}  // namespace gloam
