// On a camera that draws into a texture: wipes it once, and from then on lets each frame be drawn over the last.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class AutoClearRT : public Component {
public:
    // Skips the wipe, or ends it: for a picture that was just restored.
    void StopClearing();

    void OnFirstFrame() override;

private:
    Routine ClearOnce();

    bool done_ = false;
};

}  // namespace gloam
