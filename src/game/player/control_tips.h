// The reminders of the controls that stand at the edge of the screen during play.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class ControlTips : public Component {
public:
    static inline Ref<ControlTips> Instance;

    std::vector<Ref<SceneObject>> tipsPC, tipsGamepad;
    std::vector<Ref<SceneObject>> rollTips;  // Hidden until the veterans have taught the roll.

    void UpdateWithSettings();

    void OnCreate() override { Instance = this; }
    void OnFirstFrame() override { UpdateWithSettings(); }
};

}  // namespace gloam
