// The form that each kind of value takes on the wire. A reader that meets an impossible value is left Failed().
#pragma once

#include "platform/replication/net_packet.h"
#include "platform/replication/net_registry.h"
#include "platform/replication/net_room.h"
#include "platform/replication/net_state.h"

namespace gloam::wire {

// Raised with every change to the protocol or the schema; peers that differ do not see each other.
constexpr uint32_t kProtocol = 0x474C000C;

// The first byte of every message.
enum class Message : uint8_t {
    challenge,
    joinRequest,
    welcome,
    refusal,
    roomChanged,
    loadScene,
    sceneLoaded,
    bytes,
    create,
    remove,
    event,
    states,
    acknowledgement,
};

NetWriter Begin(Message kind);

// Firings and teleports travel as counters that wrap.
constexpr int kFiringBits = 8;
constexpr int kJumpBits = 2;

// A value outside what the packing can hold becomes the nearest that it can. For packings of 1 to 31 bits.
uint32_t Quantize(float value, const NetPacking& packing);
// What a receiver gets for this value.
float AsReceived(float value, const NetPacking& packing);
NetPose AsReceived(const NetPose& pose, const NetRow& row);

void WriteId(NetWriter& out, NetId id);
NetId ReadId(NetReader& in);
// Throws for a class that is not registered.
void WriteToken(NetWriter& out, const NetTokenPtr& token, const NetRegistry& registry);
NetTokenPtr ReadToken(NetReader& in, const NetRegistry& registry);
void WriteValue(NetWriter& out, const NetProperty& property, const NetRegistry& registry);
NetValue ReadValue(NetReader& in, const NetRow& row, const NetRegistry& registry);
void WriteSpawnPose(NetWriter& out, const NetPose& pose, const NetSpawnPacking& packing);
NetPose ReadSpawnPose(NetReader& in, const NetSpawnPacking& packing);
// All of a room but its address, which the receiver knows better than the host does.
void WriteRoom(NetWriter& out, const NetRoom& room, const NetRegistry& registry);
NetRoom ReadRoom(NetReader& in, const NetRegistry& registry);

// The width of a property's index in an update of this state.
int PropertyIdBits(const NetObject& state);

}  // namespace gloam::wire
