#include "game/world/tower_game_mods_manager.h"

namespace gloam {

REFLECT(TowerGame_ModsManager, Component) {}

}  // namespace gloam
