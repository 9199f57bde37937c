#include "game/player/player_input_manager.h"

#include "game/player/character_stats_ui.h"

namespace gloam {

REFLECT(PlayerInputManager, Component) {
    FIELDS(characterStatsUI, DushButton);
}

}  // namespace gloam
