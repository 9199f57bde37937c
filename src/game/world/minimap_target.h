// The icon of an object on the minimap.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class MinimapTarget : public Component {
public:
    Color customColor;

    // TODO(world): the icon.
    void UpdateIcon() {}
};

}  // namespace gloam
