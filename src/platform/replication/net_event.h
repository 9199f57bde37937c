// One-off messages between peers, raised on one entity or on the whole session:
//
//     auto hit = Event_OnGetDamage::Create(entity);
//     hit->Damage = 5;
//     hit->Send();
#pragma once

#include "platform/replication/net_type.h"

namespace gloam {

enum class EntityEventTargets : uint8_t {
    Everyone = 1,
    EveryoneExceptOwner = 3,
    EveryoneExceptController = 5,
    OnlyController = 7,
    OnlyOwner = 9,
    OnlySelf = 11,
    EveryoneExceptOwnerAndController = 13,
    OnlyControllerAndOwner = 15,
};

enum class GlobalEventTargets : uint8_t {
    Everyone = 2,
    Others = 4,
    OnlyServer = 6,
    AllClients = 8,
    OneConnection = 10,
    OnlySelf = 12,
};

enum class EventReliability : uint8_t { Unreliable = 0, ReliableOrdered = 2 };

struct NetAddress {
    uint8_t targets = 0;  // an odd code is one of EntityEventTargets, an even one of GlobalEventTargets
    NetId entity = {};
    NetPeer connection = NetPeer::none;
    EventReliability reliability = EventReliability::Unreliable;

    // Throws if the entity is missing or not attached.
    static NetAddress Of(Ref<NetEntity> entity, EntityEventTargets targets);
    bool IsForEntity() const { return targets % 2 == 1; }
    bool IsValid() const;
    bool Includes(NetPeer peer, NetPeer sender) const;
};

class NetEvent : public NetObject {
public:
    // Only queues the event: even the sender's own copy arrives in a later update. Without a session it does
    // nothing and returns false.
    bool Send() const;

    // Writes one value to each property, in table order, through its clamp, and sends:
    // `Chat_SendMessage::Create(me)->Post(1, "Hi")`. Returns whether the event went out.
    template <class... Values>
    bool Post(const Values&... values) {
        size_t index = 0;
        (WriteAt(index++, values), ...);
        return Send();
    }

    // Who raised it. The host vouches for this; it does not come from the sender.
    NetPeer RaisedBy() const { return sender_; }
    bool FromSelf() const { return fromSelf_; }
    std::string ToString() const;

    // An event that changes the game for good is sent until it arrives, whatever its reliability says.
    virtual bool MustArrive() const { return false; }

    NetAddress address;

protected:
    void Reset() override;

private:
    friend class Replicator;
    void WriteAt(size_t index, const NetValue& value);
    void WriteAt(size_t index, Ref<NetEntity> entity);

    NetPeer sender_ = NetPeer::none;
    bool fromSelf_ = false;
};

// Gives the event class `Self` its ways of being created.
template <class Self>
class NetEventOf : public NetEvent {
public:
    static NetPooled<Self> Create(Ref<NetEntity> entity, EntityEventTargets targets = EntityEventTargets::Everyone) {
        return CreateFor(NetAddress::Of(entity, targets));
    }
    static NetPooled<Self> Create(GlobalEventTargets targets, NetPeer connection, EventReliability reliability) {
        return CreateFor({static_cast<uint8_t>(targets), {}, connection, reliability});
    }
    static NetPooled<Self> Create(GlobalEventTargets targets, EventReliability reliability = kGlobalDefault) {
        return Create(targets, NetPeer::none, reliability);
    }
    static NetPooled<Self> Create(NetPeer connection, EventReliability reliability = kGlobalDefault) {
        return Create(GlobalEventTargets::OneConnection, connection, reliability);
    }
    static NetPooled<Self> Create(EventReliability reliability = kGlobalDefault) {
        return Create(GlobalEventTargets::Everyone, reliability);
    }

private:
    static constexpr EventReliability kGlobalDefault = EventReliability::ReliableOrdered;

    static NetPooled<Self> CreateFor(const NetAddress& to) {
        NetPooled<Self> event = NetType::Of<Self>().template Create<Self>();
        event->address = to;
        return event;
    }
};

}  // namespace gloam
