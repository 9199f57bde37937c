// Saves the screen when F2 is pressed, in the working folder and under the next number that is free.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class ScreenshotCreator : public Component {
public:
    void OnFirstFrame() override;
    void OnFrame() override;
};

}  // namespace gloam
