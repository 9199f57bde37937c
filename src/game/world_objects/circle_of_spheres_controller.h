// Damaging spheres that circle a hero.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class Character;

// TODO(world_objects): the circling and the damage.
class CircleOfSpheresController : public Component {
public:
    Ref<Character> parentCharacter;
    float sphereDamagePercent = 0;
};

}  // namespace gloam
