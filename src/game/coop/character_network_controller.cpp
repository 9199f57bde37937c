#include "game/coop/character_network_controller.h"

namespace gloam {

REFLECT(CharacterNetworkController, NetBehaviour) {}

}  // namespace gloam
