// A part of a boss that is hit separately.
#pragma once

#include "game/actors/hit.h"

namespace gloam {

class Creature;

class BodyPartGetDamage : public Component {
public:
    // TODO(ai): damage and stagger.
    void SetDamage(float /*damage*/, const HitSource& /*source*/) {}
    bool SetDamageFromArrow(float /*damage*/, const HitSource& /*source*/, Ref<Creature>& /*creature*/) {
        return false;
    }
};

}  // namespace gloam
