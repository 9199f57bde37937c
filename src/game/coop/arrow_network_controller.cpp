#include "game/coop/arrow_network_controller.h"

namespace gloam {

REFLECT(ArrowNetworkController, Component) {}

}  // namespace gloam
