// Replicates a creature.
#pragma once

#include "game/net_schema/event_listeners.h"
#include "game/net_schema/net_states.h"

namespace gloam {

class ArrowController;
class Controller;

class CreatureNetworkController : public EntityEventListener<ICreatureState> {
public:
    // TODO(coop): the state and the events.
    void SendEvent_Attack(int /*index*/, bool /*pressed*/) {}
    void SendEvent_GetDamage(float /*damage*/, Ref<Controller> /*source*/, Ref<ArrowController> /*arrowSource*/,
                             bool /*showPopup*/) {}
    void SendEvent_GetBuff(bool /*buff*/, int /*type*/, float /*time*/, const std::string& /*path*/) {}
    void SendEvent_MobStats() {}
    void SendEvent_AttackSpecial(bool /*pressed*/) {}
    void SendEvent_SetAsControlled(bool /*controlled*/, float /*time*/, Ref<NetEntity> /*wizard*/) {}
};

}  // namespace gloam
