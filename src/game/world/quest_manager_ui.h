// The quest log, a page of the inventory screen.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class QuestManagerUI : public Component {
public:
    static inline Ref<QuestManagerUI> Instance;

    Ref<SceneObject> FollowButton, BestyButton;

    // TODO(world): the log.
    void ButtonFollowThisQuest() {}
    void ShowBesty() {}
};

}  // namespace gloam
