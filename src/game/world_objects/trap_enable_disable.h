// Switches the active part of a trap on and off, on a schedule that begins when the trap is created.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class TrapEnableDisable : public Component {
public:
    float firstActiveDelay = 0;
    float timeEnabled = 0;
    float timeDisabled = 0;
    Ref<SceneObject> ActivatedGo;
    float time = 0;  // of the next switch, counted from the end of the first delay

    void OnCreate() override { createdAt_ = Time::PreciseNow(); }
    void OnPhysicsStep() override;

private:
    double createdAt_ = 0;
};

}  // namespace gloam
