// The components through which game code hears from the network. They need not register, so they are free to
// override any callback of Component.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/replication/net_entity.h"
#include "platform/replication/net_room.h"

namespace gloam {

class NetEvent;

// Belongs to the entity on its own object, or on the nearest parent that has one.
class NetBehaviour : public Component {
public:
    Ref<NetEntity> Entity() const;
    // Both are false for an object without an entity.
    bool IsAttached() const;
    bool IsOwner() const;

    // Bind transforms and animators and add callbacks here. On other peers the owner's values have already arrived.
    virtual void OnAttached() {}
    virtual void OnDetached() {}
    // Every network step, on the owner. This and events skip a behaviour that is disabled or inactive.
    virtual void OnSimulateOwner() {}
    virtual void OnNetEvent(const NetEvent&) {}

private:
    mutable Ref<NetEntity> entity_;
};

// Hears the session's notices and global events while it is enabled and active.
class NetListener : public Component {
public:
    using WhenDone = std::function<void(std::function<void()> action)>;

    NetListener();
    ~NetListener() override;

    // Gives a notice to every listener that is enabled and active.
    static void Notify(const std::function<void(NetListener&)>& notice);

    // The place to register token classes.
    virtual void OnStartBegin() {}
    virtual void OnStartDone() {}
    virtual void OnStartFailed() {}
    // Events can still be sent. `whenDone` takes an action to run once the layer has stopped.
    virtual void OnShutdownBegin(const WhenDone& /*whenDone*/) {}

    virtual void OnConnected(NetPeer) {}
    // A client that loses its host shuts down after this.
    virtual void OnDisconnected(NetPeer) {}

    // On the host.
    virtual void OnRoomCreatedOrUpdated(const NetRoomPtr&) {}
    virtual void OnRoomCreationFailed() {}
    // Answer with Network::Accept() or Network::Refuse(); a request that nobody answers fails.
    virtual void OnJoinRequest(NetPeer, const NetTokenPtr&) {}
    virtual void OnRemoteSceneLoaded(NetPeer) {}

    // On a client.
    virtual void OnRoomListUpdated(const std::vector<NetRoomPtr>&) {}
    virtual void OnRoomJoined(const NetRoomPtr&) {}
    virtual void OnJoinedRoomChanged(const NetRoomPtr&) {}
    virtual void OnJoinRefused() {}
    // The host could not be reached, did not answer, or has no place left.
    virtual void OnJoinFailed() {}

    // On every peer.
    virtual void OnLocalSceneLoaded(const std::string& /*scene*/) {}
    virtual void OnBytesReceived(NetPeer, const Bytes&) {}
    virtual void OnNetEvent(const NetEvent&) {}
};

}  // namespace gloam
