#include "game/coop/usable_object_network_controller.h"

#include "platform/replication/net_listener.h"

namespace gloam {

REFLECT_ENUM(UsableObjectNetworkController::WhoCanUse, All, OnlyServer, OnlyClient, OnlyUser);

REFLECT(UsableObjectNetworkController, NetBehaviour) {
    FIELDS(whoCanUse);
}

}  // namespace gloam
