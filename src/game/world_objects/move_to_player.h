// Draws its parent towards a hero who comes near.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class MoveToPlayer : public Component {
public:
    float distance = 0;  // squared
    Ref<SceneObject> target;

    void OnPhysicsStep() override;
};

}  // namespace gloam
