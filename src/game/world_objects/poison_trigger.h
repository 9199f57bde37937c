// An area that poisons.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class PoisonTrigger : public Component {
public:
    // TODO(world_objects): the zone.
    bool UsePoisoning = false;
};

}  // namespace gloam
