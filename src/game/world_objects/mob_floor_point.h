// A point in a hand-made room where the generator may place a monster of the floor.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class MobFloorPoint : public Component {
public:
    float chance = 1;
};

}  // namespace gloam
