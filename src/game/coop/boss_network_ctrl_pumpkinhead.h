// Replicates the pumpkin head's level, phase and attacks.
#pragma once

#include "game/net_schema/event_listeners.h"
#include "game/net_schema/net_states.h"

namespace gloam {

// TODO(coop): the state and the events.
class BossNetworkCtrl_Pumpkinhead : public EntityEventListener<IBossState_Pumpkinhead> {
public:
    void SendAttackEvent(std::string_view /*attackID*/) {}
};

}  // namespace gloam
