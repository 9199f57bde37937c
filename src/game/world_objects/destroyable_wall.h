// A wall that can be broken.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class DestroyableWall : public Component {
public:
    // TODO(world_objects): breaking.
    void SetDamage(float, Vec3, bool) {}
};

}  // namespace gloam
