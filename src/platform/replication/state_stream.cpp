/*
 * Turns changed properties into numbered packets on one side and applies them on the other. The
 * sender keeps a list of what each packet in flight carried; the receiver answers with the latest
 * number it took and a bit mask of the packets applied before it. Reading that answer settles
 * packets from the oldest on, and those not applied put their properties back among the changed
 * ones. Numbers only rise, so both the list in flight and the mask depend on packets being handled
 * in order.
 */
#include "platform/replication/state_stream.h"

namespace gloam {
namespace {

// With one more update on top, a packet still fits one datagram.
constexpr size_t kFullPacketBytes = 1100;
constexpr size_t kPacketsPerSend = 4;
constexpr size_t kMostPacketsInFlight = 256;
constexpr uint32_t kAcknowledgedWindow = 32;

bool IsSignal(const NetRow& row) {
    return row.kind == NetKind::trigger && !row.animated;
}

std::vector<const NetProperty*> ByPriority(const NetState& state, const NetPropertySet& set) {
    std::vector<const NetProperty*> properties;
    for (const NetProperty* property : state.Properties()) {
        if (set[property->Index()]) properties.push_back(property);
    }
    // Properties of equal priority keep the order they have in the state.
    std::ranges::stable_sort(properties, std::greater(), &NetProperty::Priority);
    return properties;
}

}  // namespace

void StateSender::MarkChanged(NetId id, const NetPropertySet& changed) {
    if (const auto found = entities_.find(id); found != entities_.end()) found->second.changed |= changed;
}

// Entities take turns, the longest waiting first, until all is sent or the packets are full.
std::vector<Bytes> StateSender::TakePackets() {
    std::vector<Bytes> packets;
    const auto waiting = WaitingEntities();
    std::deque turns(waiting.begin(), waiting.end());
    while (!turns.empty() && packets.size() < kPacketsPerSend) {
        NetWriter out = BeginPacket();
        Packet& packet = inFlight_.emplace_back(Packet{sequence_});
        while (!turns.empty() && out.Data().size() < kFullPacketBytes) {
            const auto [id, entity] = turns.front();
            turns.pop_front();
            out.WriteBool(true);
            packet.updates.push_back({id, WriteUpdate(out, id, *entity)});
            // What did not fit goes to the back of the queue, so an entity with much to send
            // cannot hold up the others.
            if (Sendable(*entity).any()) turns.emplace_back(id, entity);
        }
        out.WriteBool(false);
        packets.push_back(out.Data());
    }
    // The answer to an empty packet tells what became of the last ones.
    if (packets.empty() && !inFlight_.empty()) {
        // The probe uses up a number but is not recorded in flight, as it carries nothing to send
        // again. If packet 5 is in flight and the probe is 6, an answer to 6 settles 5 by its bit
        // 1.
        NetWriter probe = BeginPacket();
        probe.WriteBool(false);
        packets.push_back(probe.Data());
    }
    while (inFlight_.size() > kMostPacketsInFlight) SettleOldest(false);
    return packets;
}

NetWriter StateSender::BeginPacket() {
    NetWriter out = wire::Begin(wire::Message::states);
    out.WriteCount(++sequence_);
    return out;
}

std::vector<std::pair<NetId, StateSender::Tracked*>> StateSender::WaitingEntities() {
    std::vector<std::pair<NetId, Tracked*>> waiting;
    for (auto& [id, entity] : entities_) {
        if (Sendable(entity).none()) continue;
        ++entity.waited;
        waiting.emplace_back(id, &entity);
    }
    // The count of waited sends goes back to 0 in WriteUpdate(). Entities that have waited equally
    // long stay in the order of their ids.
    std::ranges::stable_sort(waiting, std::greater(), [](const auto& entry) { return entry.second->waited; });
    return waiting;
}

// A signal waits until the rest of its entity has arrived, so that its callbacks see what was written before it.
NetPropertySet StateSender::Sendable(const Tracked& entity) const {
    if (entity.changed.none()) return {};
    NetPropertySet values = entity.changed;
    for (const NetProperty* property : entity.state->Properties()) {
        if (IsSignal(property->Row())) values.reset(property->Index());
    }
    // Signals go only when nothing else has changed and no update of the entity is in flight. A
    // lost value returns to `changed` when its packet is settled, so it still goes ahead of the
    // signal.
    return values.none() && entity.updatesInFlight == 0 ? entity.changed : values;
}

// The update is preceded by its length, so that a peer that does not know the entity yet can step over it.
NetPropertySet StateSender::WriteUpdate(NetWriter& out, NetId id, Tracked& entity) {
    const int idBits = wire::PropertyIdBits(*entity.state);
    NetPropertySet written;
    int count = 0;
    body_.Clear();
    for (const NetProperty* property : ByPriority(*entity.state, Sendable(entity))) {
        value_.Clear();
        value_.WriteBits(property->Index(), idBits);
        wire::WriteValue(value_, *property, registry_);
        // The first property is exempt, so one of 600 bits still goes, alone. With 5 count bits
        // and 480 in the body, a value of 30 would make 515 and ends the update; it stays marked
        // as changed for a later one.
        if (count > 0 && kNetUpdateCountBits + body_.BitCount() + value_.BitCount() > kNetUpdateBits) break;
        body_.Append(value_);
        written.set(property->Index());
        if (++count == kNetUpdateProperties) break;
    }
    wire::WriteId(out, id);
    // The length covers the count and the body but not the id, which is just what ReadPacket()
    // skips after reading both.
    out.WriteCount(static_cast<uint32_t>(kNetUpdateCountBits + body_.BitCount()));
    out.WriteBits(count, kNetUpdateCountBits);
    out.Append(body_);

    // Cleared on writing, not on arrival: a property that changes again while in flight is marked
    // anew and need not wait for the answer.
    entity.changed &= ~written;
    entity.waited = 0;
    ++entity.updatesInFlight;
    return written;
}

void StateSender::ReadAcknowledgement(NetReader& in) {
    const uint32_t latest = in.ReadCount();
    const uint32_t applied = in.ReadBits(kAcknowledgedWindow);
    if (latest > sequence_) in.Fail();
    while (!in.Failed() && !inFlight_.empty() && inFlight_.front().sequence <= latest) {
        // With `latest` 10, packet 7 has age 3 and is judged by bit 3. A packet too old for the
        // mask counts as lost, and testing the age first keeps the shift below the 32 bits of the
        // type.
        const uint32_t age = latest - inFlight_.front().sequence;
        SettleOldest(age < kAcknowledgedWindow && (applied >> age & 1) != 0);
    }
}

void StateSender::SettleOldest(bool arrived) {
    for (const Update& update : inFlight_.front().updates) {
        const auto found = entities_.find(update.entity);
        // The entity may have been forgotten since the packet left.
        if (found == entities_.end()) continue;
        --found->second.updatesInFlight;
        if (!arrived) found->second.changed |= update.properties;
    }
    inFlight_.pop_front();
}

void StateReceiver::ReadPacket(NetReader& in, const Lookup& lookup) {
    const uint32_t sequence = in.ReadCount();
    // A repeated packet is dropped here too. Numbering starts at 1, so the initial 0 turns no
    // first packet away.
    if (sequence <= latest_) return;  // overtaken: its values may be older than those already here
    bool complete = true;
    while (in.ReadBool()) {
        const NetId id = wire::ReadId(in);
        const uint32_t bits = in.ReadCount();
        if (NetState* state = lookup(id)) {
            ReadUpdate(in, *state);
        } else {
            in.Skip(bits);
            // The packet then counts as not applied, and the sender sends all its properties
            // again, even those of entities that were known.
            complete = false;
        }
    }
    if (in.Failed()) return;
    const uint32_t gap = sequence - latest_;
    // If 5 was the latest and 8 arrives in full, the mask moves up by 3 and gains bit 0: 1 becomes
    // 1001, so 6 and 7 count as lost. A gap of 32 or more would be an undefined shift, hence the
    // 0.
    applied_ = (gap < kAcknowledgedWindow ? applied_ << gap : 0) | complete;
    latest_ = sequence;
    acknowledgementDue_ = true;
}

void StateReceiver::ReadUpdate(NetReader& in, NetState& state) {
    const uint32_t count = in.ReadBits(kNetUpdateCountBits);
    if (count > kNetUpdateProperties) in.Fail();
    values_.clear();
    for (uint32_t i = 0; i < count && !in.Failed(); ++i) {
        const uint32_t index = in.ReadBits(wire::PropertyIdBits(state));
        if (index >= state.Properties().size()) return in.Fail();
        values_.emplace_back(index, wire::ReadValue(in, state.Properties()[index]->Row(), registry_));
    }
    if (in.Failed()) return;
    // Values reach the state only once the whole update has been read, so a malformed one changes
    // nothing in it.
    for (auto& [index, value] : values_) state.Receive(index, std::move(value));
}

Bytes StateReceiver::TakeAcknowledgement() {
    if (!std::exchange(acknowledgementDue_, false)) return {};
    NetWriter out = wire::Begin(wire::Message::acknowledgement);
    out.WriteCount(latest_);
    out.WriteBits(applied_, kAcknowledgedWindow);
    return out.Data();
}

}  // namespace gloam
