// Replicates a container: its health, and the hits that it takes on other peers.
#pragma once

#include "game/net_schema/event_listeners.h"
#include "game/net_schema/net_states.h"

namespace gloam {

class NetEntity;

class ContainerNetworkController : public EntityEventListener<IContainerState> {
public:
    // TODO(coop): the hand-over, the health and the event.
    void SendEvent_Attack(float /*damage*/, Ref<NetEntity> /*arrowSource*/, int /*index*/) {}
    void UpdateStateHP() {}
};

}  // namespace gloam
