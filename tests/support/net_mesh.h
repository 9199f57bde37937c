// A host and its clients in one process, as replicators joined by queues: no sockets, no scene, and no real time.
#pragma once

#include <deque>

#include "platform/common/random.h"
#include "platform/replication/replicator.h"

namespace gloam {

// Nothing arrives by itself: sending only puts letters into `mail`, and Deliver hands them out.
// Each peer's send callback refers back to the mesh, so a mesh must stay at the address where it
// was built.
class NetMesh {
public:
    struct Letter {
        NetPeer from;
        NetPeer to;
        NetDelivery delivery;
        Bytes message;
    };

    class Peer final : public Replicator::Client {
    public:
        Peer(NetMesh& mesh, NetPeer self)
            : wire(self, mesh.registry, *this, [&mesh, self](NetPeer to, NetDelivery delivery, ByteSpan message) {
                  // Counted at sending, so letters that are lost later are included.
                  mesh.bytesSent += message.size();
                  // The bytes are copied, as the letter outlives the span passed to this call.
                  mesh.mail.push_back({self, to, delivery, {message.begin(), message.end()}});
              }) {}

        template <class State>
        NetId Create() {
            return wire.Create(1, NetType::Of<State>()).id;
        }
        template <class State>
        State& Get(NetId id) {
            // An unknown id or a wrong State throws here instead of giving the test a bad
            // reference.
            return dynamic_cast<State&>(*wire.Replicas().at(id).state);
        }

        bool Admits(int, const NetType&, NetPeer) override { return true; }
        void Refresh(Replica&) override {}
        void OnCreated(const Replica&) override {}
        void OnRemoved(NetId) override {}
        void OnEvent(const NetEvent& event) override {
            events.push_back(event.ToString());
            lastRaisedBy = event.RaisedBy();
        }

        Replicator wire;
        std::vector<std::string> events;
        NetPeer lastRaisedBy = NetPeer::none;
    };

    explicit NetMesh(int clients) {
        // The host has to come first: Join takes the front peer for it.
        peers_.emplace_back(*this, NetPeer::host);
        for (int i = 0; i < clients; ++i) Join();
    }

    // The host is peer 0.
    Peer& operator[](int index) { return peers_.at(index); }
    Peer& Of(NetPeer peer) { return peers_.at(static_cast<size_t>(peer) - 1); }

    void Join() {
        // Ids start at 1 with the host, so the first client is peer 2 at index 1, and Of subtracts
        // the one again.
        const NetPeer id{static_cast<uint32_t>(peers_.size() + 1)};
        // Host and client are each told of the other; clients are not told of one another.
        peers_.emplace_back(*this, id).wire.AddPeer(NetPeer::host);
        peers_.front().wire.AddPeer(id);
    }

    void Send() {
        for (Peer& peer : peers_) peer.wire.SendStates();
    }

    void Deliver() {
        // Takes the whole batch out first. Whatever a receiver sends in answer goes into the
        // emptied queue and waits for the next Deliver, so it cannot disturb this loop.
        for (const Letter& letter : std::exchange(mail, {})) {
            // Reliable letters are never dropped and use up no random number.
            if (letter.delivery != NetDelivery::reliable && random_.Value() < loss) continue;
            if (!Of(letter.to).wire.Receive(letter.from, letter.message)) ++refused;
        }
        // Callbacks and a peer's own events run only after the whole batch is in, so they see the
        // states as all its letters left them.
        for (Peer& peer : peers_) {
            for (const auto& [id, replica] : peer.wire.Replicas()) replica.state->RunCallbacks();
            peer.wire.DeliverOwnEvents();
        }
    }

    // A letter makes one hop per tick, so an answer sent during Deliver arrives one tick later.
    void Tick(int count = 1) {
        for (int i = 0; i < count; ++i) {
            Send();
            Deliver();
        }
    }

    NetRegistry registry = NetRegistry::FromSchema();
    std::vector<Letter> mail;
    // The share of letters to drop, from 0 to 1, among those not sent as reliable.
    float loss = 0;
    size_t bytesSent = 0;
    // Counts the letters for which Receive returned false.
    int refused = 0;

private:
    // A deque leaves its elements in place when it grows at the end; each peer hands its own
    // address to its replicator, so it must not move.
    std::deque<Peer> peers_;
    // The fixed seed makes the same letters get lost in every run.
    RandomSource random_{7};
};

// A state's values as they would travel, for comparing the copies of an entity.
inline Bytes Encoded(const NetState& state) {
    NetWriter out;
    // Writes the properties in the state's own order, so copies of one type are compared value by
    // value.
    for (const NetProperty* property : state.Properties()) wire::WriteValue(out, *property, {});
    return out.Data();
}

}  // namespace gloam
