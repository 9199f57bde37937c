// The projectile of a trap.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class ArrowForTrap : public Component {
public:
    // TODO(world_objects): flight.
    void InitDontRotate(Vec2) {}
};

}  // namespace gloam
