// Changes the pace of creatures on its tile layer.
#pragma once

#include "game/world_objects/floor_surface_types.h"
#include "platform/scene/scene.h"

namespace gloam {

class AudioClip;

class TilemapTrigger_CustomMoveSpeed : public Component {
public:
    // TODO(world_objects): act on those who enter.
    std::vector<Shared<AudioClip>> customStepSounds;
    FloorSurfaceTypes surfaceType = FloorSurfaceTypes::Ground;
    float customSpeed = 1;
    bool useCustomSpeed = false;
};

}  // namespace gloam
