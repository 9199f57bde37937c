#include "game/coop/container_network_controller.h"

#include "platform/replication/net_listener.h"

namespace gloam {

REFLECT(ContainerNetworkController, NetBehaviour) {}

}  // namespace gloam
