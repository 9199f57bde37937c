// Creates monsters for as long as it is enabled.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class Spawner : public Component {
public:
    // TODO(world_objects): the spawning.
};

}  // namespace gloam
