// The passage map of the floor, from which paths are found.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class WorldGrid : public Component {
public:
    // TODO(generation): size and scan the grid.
    void InitGrid(int /*sizeX*/, int /*sizeY*/) {}
};

}  // namespace gloam
