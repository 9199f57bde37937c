// A floor's generation settings, and the entry that builds or restores it.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class Generation;

class GenerationManager : public Component {
public:
    static inline Ref<GenerationManager> Instance;

    Ref<Generation> GEN;
    Color cameraAmbient = colors::kClear;

    // TODO(generation): build the floor and its heroes, and then set this.
    bool WasGenerated = false;

    void OnCreate() override { Instance = this; }
};

}  // namespace gloam
