#include "game/coop/drop_network_controller.h"

namespace gloam {

REFLECT(DropNetworkController, Component) {}

}  // namespace gloam
