#include "game/world_objects/tilemap_trigger_custom_move_speed.h"

#include "platform/audio/audio_clip.h"

namespace gloam {

REFLECT(TilemapTrigger_CustomMoveSpeed, Component) {
    FIELDS(customStepSounds, surfaceType, customSpeed, useCustomSpeed);
}

}  // namespace gloam
