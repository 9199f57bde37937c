// The manager of the home base.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class AudioClip;

class BaseManager : public Component {
public:
    static inline Ref<BaseManager> Instance;

    Shared<AudioClip> UI_effect;
    bool warningDelay = false;

    // TODO(base): the base.
    void UpdateDefGamepad() {}
    void ShowSettings(bool /*show*/) {}
    void SavePlatformCloud() {}
};

}  // namespace gloam
