#include "game/player/player_controller.h"

#include "platform/audio/audio_clip.h"
#include "platform/render/renderer.h"

namespace gloam {

REFLECT(PlayerController, Controller) {
    FIELDS(playerID, trails, DushSounds, _childParticles_BerserkAura_yellow, _childParticles_BerserkAura_orange,
           _childParticles_BerserkAura_red);
    METHODS(ThrowShield, Evnt_BerserkerAura, ShakeCameraInstance);
}

}  // namespace gloam
