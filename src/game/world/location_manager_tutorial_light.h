// The script of the tutorial.
#pragma once

#include "game/world/location_manager.h"
#include "platform/scene/scene.h"

namespace gloam {

class LocationManager_TutorialLight : public LocationManager {
public:
    // TODO(world): the lessons, which unlock these buttons.
    static inline bool CanUse_AttackSpd = false;
    static inline bool CanUse_AttackStr = false;
    static inline bool CanUse_AttackSpec = false;
};

}  // namespace gloam
