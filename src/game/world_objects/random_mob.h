// A placeholder for a random monster of some location.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class RandomMob : public Component {
public:
    std::string next;  // The scene of that location.
    float chance = 1;

    // TODO(world_objects): give way to a monster.
    void Init() {}
};

}  // namespace gloam
