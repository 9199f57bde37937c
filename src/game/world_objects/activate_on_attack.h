// A switch that a blow works.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class Creature;

class ActivateOnAttack : public Component {
public:
    // TODO(world_objects): using.
    void SetDamage(Ref<Creature>) {}
};

}  // namespace gloam
