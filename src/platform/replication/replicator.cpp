/*
 * Keeps replicas_, this peer's record of the session's entities, in step with the other peers over
 * one Link each. A replica made by Create() or read by ReadCreate() waits in unannounced_ until
 * Announce() sends it whole; later changes are spread to the links and leave in SendStates().
 * Announce() runs first wherever a message could refer to a waiting replica, so that its create
 * message goes out before. Receive() hands a message to the reader for its kind, and what is
 * accepted changes the replicas or reaches the client. The host also passes one client's events on
 * to the others.
 */
#include "platform/replication/replicator.h"

namespace gloam {

Replicator::Replicator(NetPeer self, const NetRegistry& registry, Client& client, Sender send)
    : self_(self), registry_(registry), client_(client), send_(std::move(send)) {}

void Replicator::AddPeer(NetPeer peer) {
    // The order matters: Announce() empties the waiting list and the loop hands pending changes to
    // the old links while the new one does not exist yet. The new peer then gets a replica once,
    // through Introduce(), with its current values, and not the same changes again.
    Announce();
    for (auto& [id, replica] : replicas_) {
        client_.Refresh(replica);
        SpreadChanges(replica);
    }
    Link& link = links_.emplace(peer, Link{StateSender(registry_), StateReceiver(registry_)}).first->second;
    for (auto& [id, replica] : replicas_) Introduce(replica, peer, link);
}

void Replicator::RemovePeer(NetPeer peer) {
    links_.erase(peer);
    // Remove() erases from replicas_, so the ids are gathered first.
    std::vector<NetId> orphans;
    for (const auto& [id, replica] : replicas_) {
        if (SpeaksFor(peer, id)) orphans.push_back(id);
    }
    for (const NetId id : orphans) {
        Remove(id);
        client_.OnRemoved(id);
    }
}

std::vector<NetPeer> Replicator::Peers() const {
    std::vector<NetPeer> peers;
    peers.reserve(links_.size());
    for (const auto& [peer, link] : links_) peers.push_back(peer);
    return peers;
}

const Replica& Replicator::Create(int templateId, const NetType& state) {
    const NetId id{self_, ++lastSerial_};
    unannounced_.push_back(id);
    return replicas_[id] = {id, templateId, state.Create<NetState>()};
}

void Replicator::Remove(NetId id) {
    if (!replicas_.contains(id)) return;
    // Without this an id could stay in unannounced_ after its replica is erased, and the next
    // Announce() would throw from at().
    Announce();
    NetWriter out = wire::Begin(wire::Message::remove);
    wire::WriteId(out, id);
    for (auto& [peer, link] : links_) {
        link.sender.Forget(id);
        if (Shares(id, peer)) send_(peer, NetDelivery::reliable, out.Data());
    }
    replicas_.erase(id);
}

void Replicator::Announce() {
    for (const NetId id : std::exchange(unannounced_, {})) {
        Replica& replica = replicas_.at(id);
        client_.Refresh(replica);
        // The create message carries the current values, so the marks are dropped here; otherwise
        // SendStates() would send the same values again.
        replica.state->TakeUnsent();
        for (auto& [peer, link] : links_) Introduce(replica, peer, link);
    }
}

// The message holds every value that was ever written, so the copy is whole from its first moment.
void Replicator::Introduce(Replica& replica, NetPeer peer, Link& link) {
    if (!Shares(replica.id, peer)) return;
    const NetState& state = *replica.state;
    NetWriter out = wire::Begin(wire::Message::create);
    wire::WriteId(out, replica.id);
    out.WriteCount(replica.templateId);
    out.WriteCount(state.SchemaType().id);
    wire::WriteSpawnPose(out, replica.pose, state.SpawnPacking());
    for (const NetProperty* property : state.Properties()) {
        out.WriteBool(property->WasWritten());
        if (property->WasWritten()) wire::WriteValue(out, *property, registry_);
    }
    send_(peer, NetDelivery::reliable, out.Data());
    link.sender.Track(replica.id, state);
}

void Replicator::SpreadChanges(const Replica& replica) {
    const NetPropertySet changed = replica.state->TakeUnsent();
    if (changed.none()) return;
    for (auto& [peer, link] : links_) link.sender.MarkChanged(replica.id, changed);
}

void Replicator::SendStates() {
    Announce();
    for (const auto& [id, replica] : replicas_) SpreadChanges(replica);
    for (auto& [peer, link] : links_) {
        for (const Bytes& packet : link.sender.TakePackets()) send_(peer, NetDelivery::stream, packet);
        const Bytes acknowledgement = link.receiver.TakeAcknowledgement();
        if (!acknowledgement.empty()) send_(peer, NetDelivery::stream, acknowledgement);
    }
}

void Replicator::Raise(const NetEvent& event) {
    if (!event.address.IsValid()) throw std::logic_error("The event has no valid targets");
    NetPooled<NetEvent> copy = event.SchemaType().Create<NetEvent>();
    for (const NetProperty* property : event.Properties()) {
        copy->Properties()[property->Index()]->Receive(property->Value());
    }
    copy->address = event.address;
    copy->sender_ = self_;
    copy->fromSelf_ = true;
    Forward(*copy);
    // The sender's own copy waits for DeliverOwnEvents(), so its handlers do not run inside
    // Raise().
    if (event.address.Includes(self_, self_)) ownEvents_.push_back(std::move(copy));
}

// A client sends every event to the host, which knows who else there is.
void Replicator::Forward(const NetEvent& event) {
    Announce();
    const NetAddress& address = event.address;
    const bool ordered = address.reliability == EventReliability::ReliableOrdered;
    NetWriter out = wire::Begin(wire::Message::event);
    out.WriteCount(event.SchemaType().id);
    out.WriteCount(static_cast<uint32_t>(event.sender_));
    out.WriteByte(address.targets);
    out.WriteBool(ordered);
    if (address.IsForEntity()) {
        wire::WriteId(out, address.entity);
    } else {
        out.WriteCount(static_cast<uint32_t>(address.connection));
    }
    for (const NetProperty* property : event.Properties()) wire::WriteValue(out, *property, registry_);

    // An event that asks for no order may still have to arrive. It then goes reliably, while the
    // flag written above stays false.
    const NetDelivery delivery = ordered || event.MustArrive() ? NetDelivery::reliable : NetDelivery::unreliable;
    for (const auto& [peer, link] : links_) {
        // On the host, with clients 2 and 3 and an event from 2, client 2 is skipped and 3 gets it
        // if the address includes it.
        const bool wanted = !IsHost() || (peer != event.sender_ && address.Includes(peer, event.sender_));
        if (wanted) send_(peer, delivery, out.Data());
    }
}

void Replicator::DeliverOwnEvents() {
    // Handlers may raise events of their own; those go into the emptied list and wait for the next
    // call, so the walk ends.
    for (const NetPooled<NetEvent>& event : std::exchange(ownEvents_, {})) Deliver(*event);
}

void Replicator::Deliver(const NetEvent& event) {
    // An event can outlast its entity, for instance when that is removed before
    // DeliverOwnEvents(); the event is then dropped.
    if (!event.address.IsForEntity() || replicas_.contains(event.address.entity)) client_.OnEvent(event);
}

bool Replicator::Receive(NetPeer from, ByteSpan message) {
    if (!links_.contains(from)) return false;
    NetReader in(message);
    switch (wire::Message{in.ReadByte()}) {
        case wire::Message::create: ReadCreate(from, in); break;
        case wire::Message::remove: ReadRemove(from, in); break;
        case wire::Message::event: ReadEvent(from, in); break;
        case wire::Message::states: ReadStates(from, in); break;
        case wire::Message::acknowledgement: links_.at(from).sender.ReadAcknowledgement(in); break;
        default: return false;
    }
    return !in.Failed();
}

const NetType* Replicator::ReadType(NetReader& in, NetType::Role role) const {
    const NetType* type = registry_.Find(static_cast<int>(in.ReadCount()));
    // The role has to match because Create() casts to the wanted class without a check of its own.
    if (!type || type->role != role) in.Fail();
    return in.Failed() ? nullptr : type;
}

void Replicator::ReadCreate(NetPeer from, NetReader& in) {
    Link& link = links_.at(from);
    const NetId id = wire::ReadId(in);
    const int templateId = static_cast<int>(in.ReadCount());
    const NetType* type = ReadType(in, NetType::Role::state);
    if (!type || !SpeaksFor(from, id) || replicas_.contains(id)) return in.Fail();
    // A client's serials have to rise: after 5, a create with 5 or 4 fails, so a removed id does
    // not come back. Only the host asks for this, since a client can hear of several owners'
    // entities over its one link, and their serials need not rise together.
    if (IsHost() && (id.serial <= link.lastSerial || link.entitiesOwned >= kMostEntitiesPerClient)) return in.Fail();
    if (!client_.Admits(templateId, *type, id.owner)) return in.Fail();

    Replica replica{id, templateId, type->Create<NetState>()};
    NetState& state = *replica.state;
    state.MakeProxy();
    replica.pose = wire::ReadSpawnPose(in, state.SpawnPacking());
    for (const NetProperty* property : state.Properties()) {
        if (in.ReadBool()) state.ReceiveInitial(property->Index(), wire::ReadValue(in, property->Row(), registry_));
    }
    // Up to here the replica is a local, so a message that breaks off leaves nothing behind.
    if (in.Failed()) return;

    link.lastSerial = id.serial;
    ++link.entitiesOwned;
    replicas_[id] = replica;
    unannounced_.push_back(id);
    client_.OnCreated(replica);
}

void Replicator::ReadRemove(NetPeer from, NetReader& in) {
    const NetId id = wire::ReadId(in);
    if (in.Failed() || !SpeaksFor(from, id) || !replicas_.contains(id)) return in.Fail();
    --links_.at(from).entitiesOwned;
    Remove(id);
    client_.OnRemoved(id);
}

void Replicator::ReadStates(NetPeer from, NetReader& in) {
    links_.at(from).receiver.ReadPacket(in, [&](NetId id) -> NetState* {
        if (!SpeaksFor(from, id)) in.Fail();
        const auto found = replicas_.find(id);
        // States use another delivery than creates and removes, so they can name a replica that is
        // already gone. That one is skipped, whereas an entity that the peer does not speak for
        // fails the message.
        return in.Failed() || found == replicas_.end() ? nullptr : found->second.state.get();
    });
}

void Replicator::ReadEvent(NetPeer from, NetReader& in) {
    const NetType* type = ReadType(in, NetType::Role::event);
    if (!type) return;
    const NetPooled<NetEvent> event = type->Create<NetEvent>();
    const NetPeer claimedSender{in.ReadCount()};
    // The host goes by the connection and ignores the sender named in the message. A client takes
    // the host's word, since other clients' events reach it through the host.
    event->sender_ = IsHost() ? from : claimedSender;
    NetAddress& address = event->address;
    address.targets = in.ReadByte();
    address.reliability = in.ReadBool() ? EventReliability::ReliableOrdered : EventReliability::Unreliable;
    if (address.IsForEntity()) {
        address.entity = wire::ReadId(in);
    } else {
        address.connection = NetPeer{in.ReadCount()};
    }
    for (NetProperty* property : event->Properties())
        property->Receive(wire::ReadValue(in, property->Row(), registry_));
    if (in.Failed() || !address.IsValid() || event->sender_ == self_) return in.Fail();

    // Passed on before it is delivered, so the others are sent this event ahead of whatever its
    // handlers raise here.
    if (IsHost()) Forward(*event);
    if (address.Includes(self_, event->sender_)) Deliver(*event);
}

}  // namespace gloam
