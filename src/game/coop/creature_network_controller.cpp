#include "game/coop/creature_network_controller.h"

namespace gloam {

REFLECT(CreatureNetworkController, NetBehaviour) {}

}  // namespace gloam
