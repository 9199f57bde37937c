#include "game/coop/dungeon_network_manager.h"

namespace gloam {

REFLECT(DungeonNetworkManager, Component) {}

}  // namespace gloam
