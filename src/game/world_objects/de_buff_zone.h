// An area that gives a debuff.
#pragma once

#include "game/combat/debuff.h"

namespace gloam {

class DeBuffZone : public Component {
public:
    Shared<Debuff> effect;

    // TODO(world_objects): the zone.
    void Init() { effect = effect->Copy(); }
};

}  // namespace gloam
