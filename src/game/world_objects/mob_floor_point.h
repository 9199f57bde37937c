// A spot in a hand-made room where the generator may put one of the floor's monsters.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class MobFloorPoint : public Component {
public:
    float chance = 1;
};

}  // namespace gloam
