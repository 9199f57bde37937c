// The order of drawing: by sorting layer, then by order, then the farther z first, then the older renderer first.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

// From back to front.
enum class SortingLayer {
    Background,
    Floor,
    Decals,
    Shadows,
    Walls,
    Default,
    Environment,
    Items,
    Mob,
    Character,
    Projectiles,
    Effects,
    Roof,
    Overlay,
    Interface,
};

// Draws every renderer on and below its object as one unit, so that the parts of two creatures never interleave.
class SortingGroup : public Component {
public:
    SortingLayer sortingLayer = SortingLayer::Default;
    int sortingOrder = 0;
};

}  // namespace gloam
