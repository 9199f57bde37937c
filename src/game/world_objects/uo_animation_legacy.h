// A mechanism whose use plays the default clip of its ClipPlayer.
#pragma once

#include "game/world_objects/rearming_mechanism.h"

namespace gloam {

class UO_AnimationLegacy : public RearmingMechanism {
public:
    void OnUse() override;
};

}  // namespace gloam
