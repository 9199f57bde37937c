// Components that keep their object over another one.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

// Follows a hero, or whatever it is given, for as long as there is a local hero and time runs.
class FollowForCharacter : public Component {
public:
    int playerID = 0;  // Whose hero it takes when it has no target.
    bool useBorder = false;
    Vec2 minBorder, maxBorder;
    Vec3 offset;
    Ref<SceneObject> target;
    bool stop = false;

    void SetTarget(Ref<SceneObject> newTarget, int /*newPlayerID*/ = 0) { target = newTarget; }

    void OnLateFrame() override;
};

class FollowForObject : public Component {
public:
    Ref<SceneObject> target;
    Vec3 offset;
    bool localSpaceOffset = false;  // The offset turns with the target.
    bool destroyWithoutTarget = true;
    bool destroyRoot = true;  // Then the whole tree that holds it goes.

    void OnLateFrame() override;
};

}  // namespace gloam
