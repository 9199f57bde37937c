#include "game/coop/blood_network_controller.h"

namespace gloam {

REFLECT(BloodNetworkController, Component) {}

}  // namespace gloam
