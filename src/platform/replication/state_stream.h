// The flow of state changes between this peer and one other. Packets are never resent: when one is lost, the
// properties it carried count as changed again and go out with whatever value they have by then.
#pragma once

#include <deque>
#include <map>

#include "platform/replication/net_codec.h"

namespace gloam {

// One update of one entity holds at most this much, except that a single larger property goes alone.
constexpr int kNetUpdateBits = 512;
constexpr int kNetUpdateProperties = 16;
constexpr int kNetUpdateCountBits = 5;

class StateSender {
public:
    explicit StateSender(const NetRegistry& registry) : registry_(registry) {}

    // The state must stay alive until it is forgotten.
    void Track(NetId id, const NetState& state) { entities_[id] = {&state}; }
    void Forget(NetId id) { entities_.erase(id); }
    // Does nothing for an entity that is not tracked.
    void MarkChanged(NetId id, const NetPropertySet& changed);

    // The packets to send now; none once the other peer has everything.
    std::vector<Bytes> TakePackets();
    void ReadAcknowledgement(NetReader& in);

private:
    struct Tracked {
        const NetState* state = nullptr;
        NetPropertySet changed = {};
        int updatesInFlight = 0;
        int waited = 0;  // sends since it last had a turn
    };
    struct Update {
        NetId entity;
        NetPropertySet properties;
    };
    struct Packet {
        uint32_t sequence;
        std::vector<Update> updates = {};
    };

    NetWriter BeginPacket();
    std::vector<std::pair<NetId, Tracked*>> WaitingEntities();
    NetPropertySet Sendable(const Tracked& entity) const;
    NetPropertySet WriteUpdate(NetWriter& out, NetId id, Tracked& entity);
    void SettleOldest(bool arrived);

    const NetRegistry& registry_;
    std::map<NetId, Tracked> entities_;
    std::deque<Packet> inFlight_;
    uint32_t sequence_ = 0;
    NetWriter value_;  // scratch space
    NetWriter body_;
};

class StateReceiver {
public:
    // Gives the state that an update is for, or null if the entity is unknown. Fails the reader to refuse the packet.
    using Lookup = std::function<NetState*(NetId)>;

    explicit StateReceiver(const NetRegistry& registry) : registry_(registry) {}

    void ReadPacket(NetReader& in, const Lookup& lookup);
    // Empty unless a packet has come since the last one.
    Bytes TakeAcknowledgement();

private:
    void ReadUpdate(NetReader& in, NetState& state);

    const NetRegistry& registry_;
    uint32_t latest_ = 0;
    uint32_t applied_ = 0;  // bit n: packet `latest_ - n` was applied in full
    bool acknowledgementDue_ = false;
    std::vector<std::pair<int, NetValue>> values_;  // scratch space
};

}  // namespace gloam
