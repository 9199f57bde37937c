// Marks a trap as the source of a hit.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

// TODO(world_objects): what all traps share.
class TrapObject : public Component {
public:
    std::string TrapID;
};

}  // namespace gloam
