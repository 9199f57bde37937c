// An arrow that stands on a local hero and points at something far away: the stairs, a partner, a lesson's goal.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class UIArrowToTarget : public Component {
public:
    Ref<SceneObject> image;      // The first sprite among the children, unless authored.
    Ref<SceneObject> SkullIcon;  // Shown while the target is a dead creature.
    Ref<SceneObject> bearer;     // The hero it stands on; without one, the own hero.
    Ref<SceneObject> target;
    bool needBeVisible = false;  // Points only while the target is off the screen.
    float showDistance = 1.5f;   // Otherwise it points beyond this distance, squared.

    void ChangeTarget(Ref<SceneObject> newTarget, bool whileOffScreen, float sqrDistance);

    void OnFirstFrame() override;
    void OnLateFrame() override;

private:
    bool IsNeeded() const;
};

}  // namespace gloam
