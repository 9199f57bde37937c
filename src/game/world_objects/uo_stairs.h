// The stairs to the next floor.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class Mob;

class UO_Stairs : public Component {
public:
    // TODO(world_objects): the stairs.
    Ref<Mob> mustBeKilled;
};

}  // namespace gloam
