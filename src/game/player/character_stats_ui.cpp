#include "game/player/character_stats_ui.h"

namespace gloam {

REFLECT(CharacterStatsUI, Component) {}

}  // namespace gloam
