// Replicates a usable object: its one flag, and the event by which every peer hears of a use.
#pragma once

#include "game/net_schema/event_listeners.h"
#include "game/net_schema/net_states.h"

namespace gloam {

class UsableObject;

class UsableObjectNetworkController : public EntityEventListener<IUsableObjectState> {
public:
    // The peers that perform a use; the others only show that it happened.
    enum class WhoCanUse { All, OnlyServer, OnlyClient, OnlyUser };

    Ref<UsableObject> customUO;
    WhoCanUse whoCanUse = WhoCanUse::All;

    // TODO(coop): the hand-over, the flag and the event.
    void SendEvent_UO() {}
};

}  // namespace gloam
