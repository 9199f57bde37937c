// An arrow that circles the hero and points at a target.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class UIArrowToTarget : public Component {
public:
    // TODO(player): the arrow.
    void ChangeTarget(Ref<SceneObject> /*target*/, bool /*needBeVisible*/, float /*showDistance*/) {}
};

}  // namespace gloam
