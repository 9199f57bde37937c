// Keeps its object turned toward another while it is enabled.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class RotateToObject : public Component {
public:
    // TODO(combat): the turning.
    void SetTarget(Ref<SceneObject> /*newTarget*/, Vec3 /*offset*/) {}
};

}  // namespace gloam
