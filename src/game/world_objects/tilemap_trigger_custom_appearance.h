// Makes creatures on its tile layer wade and leave other footsteps.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class TilemapTrigger_CustomAppearance : public Component {
public:
    // TODO(world_objects): act on those who enter.
    bool showHeadOnly = false;
    std::vector<Ref<SceneObject>> customStepsParticles, customStepsParticles_AfterExit;
    float stepsAfterExitTime = 0;
};

}  // namespace gloam
