#include "game/player/player_controller.h"

#include "platform/render/renderer.h"

namespace gloam {

REFLECT(PlayerController, Controller) {
    FIELDS(playerID, trails);
}

}  // namespace gloam
