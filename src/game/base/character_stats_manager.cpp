#include "game/base/character_stats_manager.h"

namespace gloam {

REFLECT(CharacterStatsManager, Component) {}

}  // namespace gloam
