// Spins its object.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class AutoRotateObject : public Component {
public:
    float speed = 45;  // degrees per physics step

    void OnPhysicsStep() override { Owner()->Rotate(speed); }
};

}  // namespace gloam
