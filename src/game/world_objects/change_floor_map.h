// Rewrites its cell of the floor's grid when its object is destroyed.
#pragma once

#include "game/core/c.h"
#include "platform/scene/scene.h"

namespace gloam {

class ChangeFloorMap : public Component {
public:
    c::TileTypes OnDestroyType = c::TileTypes::floor;

    void OnDestroy() override;
};

}  // namespace gloam
