// Beside an image on the display: the line between the two halves of a split screen.
#pragma once

#include <vector>

#include "platform/scene/scene.h"

namespace gloam {

class Widget;

class SplitDivider : public Component {
public:
    // What stands in the middle at the top, over both halves: the line starts below whichever of them it would cross.
    std::vector<Ref<Widget>> keepClearOf;

    void OnLateFrame() override;

private:
    float TopClearance(float lineX) const;  // in pixels under the top of the display
};

}  // namespace gloam
