// Keeps its object beside another one, without turning with it.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class FollowForObject : public Component {
public:
    Ref<SceneObject> target;
    Vec3 offset;

    void OnLateFrame() override;
};

}  // namespace gloam
