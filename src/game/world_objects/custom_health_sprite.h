// A picture that a monster or a breakable wall shows while it has at least the given health.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class Sprite;

struct CustomHealthSprite {
    float hpValue = 0;
    Shared<Sprite> sprite;
};

}  // namespace gloam
