// Beside an image on the display: the line between the two halves of a split screen.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class SplitDivider : public Component {
public:
    void OnLateFrame() override;
};

}  // namespace gloam
