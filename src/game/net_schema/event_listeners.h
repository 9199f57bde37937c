// The bases of components that receive events. Derive from one and override OnEvent for the types that matter:
//
//     class Torch : public EntityEventListener<IUsableObjectState> {
//         void OnEvent(const Event_OnUseUO& event) override;
//     };
//     REFLECT(Torch, NetBehaviour) {}   // for a GlobalEventListener: REFLECT(Lobby, NetListener)
//
// This header only declares the events; include net_events.h and net_states.h where they are used.
#pragma once

#include "game/net_schema/net_event_list.h"
#include "platform/replication/net_listener.h"

namespace gloam {

class NetEventReceiver {
public:
#define NET_IGNORE_EVENT(Name) \
    virtual void OnEvent(const Name&) {}
    NET_FOR_EACH_EVENT(NET_IGNORE_EVENT)
#undef NET_IGNORE_EVENT

protected:
    ~NetEventReceiver() = default;
    void Dispatch(const NetEvent& event);
};

// Receives global events, and the session's notices.
class GlobalEventListener : public NetListener, public NetEventReceiver {
public:
    void OnNetEvent(const NetEvent& event) final { Dispatch(event); }
};

// Receives the events raised on its own entity.
template <class StateType = NetState>
class EntityEventListener : public NetBehaviour, public NetEventReceiver {
public:
    // Throws before the entity is attached.
    StateType& State() const { return Entity()->template GetState<StateType>(); }
    void OnNetEvent(const NetEvent& event) final { Dispatch(event); }
};

}  // namespace gloam
