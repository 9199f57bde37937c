// Keeps entities and events in step with the other peers. It knows neither sockets nor scene objects: messages come
// and go as bytes, and its Client gives each entity a body. The host passes on what one client sends to the others.
#pragma once

#include <map>

#include "platform/replication/net_delivery.h"
#include "platform/replication/net_event.h"
#include "platform/replication/state_stream.h"

namespace gloam {

// An entity as the wire knows it. It lasts until its owner removes it, whatever becomes of the local object.
struct Replica {
    NetId id;
    int templateId = 0;
    std::shared_ptr<NetState> state;
    NetPose pose = {};  // where a peer that hears of it creates it
};

class Replicator {
public:
    class Client {
    public:
        // Whether `owner` may create an entity from this template with this state.
        virtual bool Admits(int templateId, const NetType& state, NetPeer owner) = 0;
        // Brings the pose and the state up to date before the entity is described to a peer.
        virtual void Refresh(Replica&) = 0;
        // For the entities of other peers.
        virtual void OnCreated(const Replica&) = 0;
        virtual void OnRemoved(NetId) = 0;
        virtual void OnEvent(const NetEvent&) = 0;

    protected:
        ~Client() = default;
    };
    using Sender = std::function<void(NetPeer, NetDelivery, ByteSpan)>;

    static constexpr int kMostEntitiesPerClient = 4096;

    Replicator(NetPeer self, const NetRegistry& registry, Client& client, Sender send);

    NetPeer Self() const { return self_; }
    // The peer is told of every entity there is.
    void AddPeer(NetPeer peer);
    // Its entities go with it.
    void RemovePeer(NetPeer peer);
    std::vector<NetPeer> Peers() const;

    // Others hear of it with the next message or Announce(), and get the values it has by then.
    const Replica& Create(int templateId, const NetType& state);
    void Remove(NetId id);
    const std::map<NetId, Replica>& Replicas() const { return replicas_; }
    void Raise(const NetEvent& event);

    // False if the message is one that no honest peer sends.
    [[nodiscard]] bool Receive(NetPeer from, ByteSpan message);
    void DeliverOwnEvents();
    void Announce();
    void SendStates();

private:
    struct Link {
        StateSender sender;
        StateReceiver receiver;
        int entitiesOwned = 0;
        uint32_t lastSerial = 0;
    };

    bool IsHost() const { return self_ == NetPeer::host; }
    bool Shares(NetId id, NetPeer peer) const { return IsHost() ? id.owner != peer : id.owner == self_; }
    bool SpeaksFor(NetPeer peer, NetId id) const { return IsHost() ? id.owner == peer : id && id.owner != self_; }

    void Introduce(Replica& replica, NetPeer peer, Link& link);
    void SpreadChanges(const Replica& replica);
    void Forward(const NetEvent& event);
    void Deliver(const NetEvent& event);

    void ReadCreate(NetPeer from, NetReader& in);
    void ReadRemove(NetPeer from, NetReader& in);
    void ReadStates(NetPeer from, NetReader& in);
    void ReadEvent(NetPeer from, NetReader& in);
    const NetType* ReadType(NetReader& in, NetType::Role role) const;

    NetPeer self_;
    const NetRegistry& registry_;
    Client& client_;
    Sender send_;
    std::map<NetId, Replica> replicas_;
    std::map<NetPeer, Link> links_;
    std::vector<NetId> unannounced_;
    std::vector<NetPooled<NetEvent>> ownEvents_;
    uint32_t lastSerial_ = 0;
};

}  // namespace gloam
