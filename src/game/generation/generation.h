// The generator of the current floor.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class Generation : public Component {
public:
    std::vector<Ref<SceneObject>> characters;  // The hero templates, by class.
    Ref<SceneObject> stairsOnThisFloor;
    bool wasUpdateSoftShadows = false;

    // TODO(generation): generate floors, and roll monster levels.
    static int GetRandomMobLvl(bool /*isEnemy*/) { return 1; }
};

}  // namespace gloam
