/*
 * Turns values into bits and back, in pairs of functions that must handle the same fields in the
 * same order and widths, because the stream itself does not describe them. The widths come from
 * the NetPacking of a property's row or of the spawn pose, so both peers need the same tables.
 * Numbers pass through WritePacked() and ReadPacked(), which the vector and pose functions build
 * on. Readers do not stop at a bad value: they mark the reader as failed and may still return
 * something, so a caller has to check Failed() before using the result.
 */
#include "platform/replication/net_codec.h"

#include <bit>

namespace gloam::wire {
namespace {

constexpr int kRawBits = 32;
constexpr float kFullTurn = 360;

float Dequantize(uint32_t steps, const NetPacking& packing) {
    return static_cast<float>(steps) * (1 / packing.stepsPerUnit) + packing.lowest;
}

void WritePacked(NetWriter& out, float value, const NetPacking& packing) {
    if (packing.bits == kRawBits) return out.WriteFloat(value);
    out.WriteBits(Quantize(value, packing), packing.bits);
}

float ReadPacked(NetReader& in, const NetPacking& packing) {
    if (packing.bits == kRawBits) return in.ReadFloat();
    // A width of 0 means that the component is not sent: it reads as 0, whatever the packing's
    // lowest value is. AsReceived() must follow the same rule.
    return packing.bits == 0 ? 0 : Dequantize(in.ReadBits(packing.bits), packing);
}

void WriteVector(NetWriter& out, Vec3 vector, const NetPacking& xy, const NetPacking& z) {
    WritePacked(out, vector.x, xy);
    WritePacked(out, vector.y, xy);
    WritePacked(out, vector.z, z);
}

Vec3 ReadVector(NetReader& in, const NetPacking& xy, const NetPacking& z) {
    Vec3 vector;
    vector.x = ReadPacked(in, xy);
    vector.y = ReadPacked(in, xy);
    vector.z = ReadPacked(in, z);
    return vector;
}

void WriteColor(NetWriter& out, Color color) {
    for (const float channel : {color.r, color.g, color.b, color.a}) out.WriteByte(RoundToInt(channel * 255));
}

Color ReadColor(NetReader& in) {
    int bytes[4];
    for (int& byte : bytes) byte = in.ReadByte();
    return Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

void WritePose(NetWriter& out, const NetPose& pose, const NetRow& row) {
    WriteVector(out, pose.position, row.packing, row.z);
    // Wrapped first, because Quantize() clamps: -90 has to travel as 270, not as the lowest angle
    // that the packing holds.
    WritePacked(out, Repeat(pose.angle, kFullTurn), row.angle);
    out.WriteBits(pose.jumps, kJumpBits);
}

NetPose ReadPose(NetReader& in, const NetRow& row) {
    NetPose pose;
    pose.position = ReadVector(in, row.packing, row.z);
    pose.angle = ReadPacked(in, row.angle);
    pose.jumps = static_cast<int>(in.ReadBits(kJumpBits));
    return pose;
}

}  // namespace

NetWriter Begin(Message kind) {
    NetWriter out;
    out.WriteByte(static_cast<uint8_t>(kind));
    return out;
}

uint32_t Quantize(float value, const NetPacking& packing) {
    // At 31 bits this is the largest int. A width of 32 would make the shift undefined, so callers
    // deal with raw floats before they come here.
    const int most = static_cast<int>((1u << packing.bits) - 1);
    return Clamp(RoundToInt((value - packing.lowest) * packing.stepsPerUnit), 0, most);
}

float AsReceived(float value, const NetPacking& packing) {
    if (packing.bits == kRawBits) return value;
    return packing.bits == 0 ? 0 : Dequantize(Quantize(value, packing), packing);
}

NetPose AsReceived(const NetPose& pose, const NetRow& row) {
    const Vec3 position(AsReceived(pose.position.x, row.packing), AsReceived(pose.position.y, row.packing),
                        AsReceived(pose.position.z, row.z));
    // The inner Repeat matches what WritePose() does before packing. The outer one is for
    // rounding: at one step per degree in 9 bits, 359.7 becomes 360 and then 0.
    return {position, Repeat(AsReceived(Repeat(pose.angle, kFullTurn), row.angle), kFullTurn), pose.jumps};
}

void WriteId(NetWriter& out, NetId id) {
    out.WriteCount(static_cast<uint32_t>(id.owner));
    out.WriteCount(id.serial);
}

NetId ReadId(NetReader& in) {
    const NetPeer owner{in.ReadCount()};
    return {owner, in.ReadCount()};
}

void WriteToken(NetWriter& out, const NetTokenPtr& token, const NetRegistry& registry) {
    // The layout is a presence bit, then a byte for the kind, then the token's own fields. A null
    // token is the single bit.
    out.WriteBool(token != nullptr);
    if (!token) return;
    const NetToken& present = *token;
    const int kind = registry.TokenKind(typeid(present));
    if (kind < 0) throw std::logic_error("The token's class is not registered");
    out.WriteByte(kind);
    present.Write(out);
}

NetTokenPtr ReadToken(NetReader& in, const NetRegistry& registry) {
    if (!in.ReadBool()) return nullptr;
    const NetTokenPtr token = registry.CreateToken(in.ReadByte());
    if (token) {
        token->Read(in);
    } else {
        in.Fail();
    }
    // Null stands for both an absent token and a broken one; only Failed() tells them apart.
    return in.Failed() ? nullptr : token;
}

void WriteValue(NetWriter& out, const NetProperty& property, const NetRegistry& registry) {
    const NetRow& row = property.Row();
    const NetValue& value = property.Value();
    switch (row.kind) {
        case NetKind::boolean: return out.WriteBool(std::get<bool>(value));
        case NetKind::integer: return out.WriteInt(std::get<int>(value));
        case NetKind::real: return WritePacked(out, std::get<float>(value), row.packing);
        case NetKind::vector: return WriteVector(out, std::get<Vec3>(value), row.packing, row.z);
        case NetKind::text: return out.WriteText(std::get<std::string>(value));
        case NetKind::color: return WriteColor(out, std::get<Color>(value));
        case NetKind::transform: return WritePose(out, std::get<NetPose>(value), row);
        case NetKind::trigger: return out.WriteBits(std::get<int>(value), kFiringBits);
        case NetKind::entity: return WriteId(out, std::get<NetId>(value));
        case NetKind::token: return WriteToken(out, std::get<NetTokenPtr>(value), registry);
    }
}

// The kind comes from the row, not from the stream, so each case must read exactly what the same
// case of WriteValue() wrote. Otherwise every later value in the message is read from the wrong
// bit.
NetValue ReadValue(NetReader& in, const NetRow& row, const NetRegistry& registry) {
    switch (row.kind) {
        case NetKind::boolean: return in.ReadBool();
        case NetKind::integer: return in.ReadInt();
        case NetKind::real: return ReadPacked(in, row.packing);
        case NetKind::vector: return ReadVector(in, row.packing, row.z);
        case NetKind::text: return in.ReadText();
        case NetKind::color: return ReadColor(in);
        case NetKind::transform: return ReadPose(in, row);
        case NetKind::trigger: return static_cast<int>(in.ReadBits(kFiringBits));
        case NetKind::entity: return ReadId(in);
        case NetKind::token: return ReadToken(in, registry);
    }
    return {};
}

void WriteSpawnPose(NetWriter& out, const NetPose& pose, const NetSpawnPacking& packing) {
    WriteVector(out, pose.position, packing.xy, packing.z);
    if (packing.angle.bits != kRawBits) return WritePacked(out, Repeat(pose.angle, kFullTurn), packing.angle);
    // An unpacked angle travels as a quaternion about the z axis, in the order x, y, z, w. That
    // takes the sine and cosine of half the angle: 90 degrees gives z and w of about 0.707, and
    // ReadSpawnPose() doubles the 45 degrees it finds.
    const Vec2 half = Vec2::FromAngle(pose.angle / 2);
    for (const float component : {0.f, 0.f, half.y, half.x}) out.WriteFloat(component);
}

NetPose ReadSpawnPose(NetReader& in, const NetSpawnPacking& packing) {
    // Far beyond any floor, yet small enough for the physics to compute with.
    constexpr float kFarthest = 1e5f;
    const Vec3 position = ReadVector(in, packing.xy, packing.z);
    // Negated rather than written as a greater-than test, so that a NaN, for which every such
    // comparison is false, fails too.
    if (!(position.Length() <= kFarthest)) in.Fail();
    if (packing.angle.bits != kRawBits) return {position, ReadPacked(in, packing.angle)};
    float quaternion[4];
    for (float& component : quaternion) component = in.ReadFloat();
    return {position, Repeat(2 * Vec2(quaternion[3], quaternion[2]).Angle(), kFullTurn)};
}

void WriteRoom(NetWriter& out, const NetRoom& room, const NetRegistry& registry) {
    out.WriteBits(kProtocol, 32);
    out.WriteText(room.id);
    out.WriteByte(room.connections);
    out.WriteByte(room.maxConnections);
    out.WriteBits(room.port, 16);
    out.WriteBlock(room.publicKey);
    WriteToken(out, room.token, registry);
}

NetRoom ReadRoom(NetReader& in, const NetRegistry& registry) {
    // The version comes first, ahead of any field whose layout may differ between protocols. After
    // a mismatch the rest is still read, so the returned room means nothing if the reader has
    // failed.
    if (in.ReadBits(32) != kProtocol) in.Fail();
    NetRoom room;
    room.id = in.ReadText();
    room.connections = in.ReadByte();
    room.maxConnections = in.ReadByte();
    room.port = static_cast<uint16_t>(in.ReadBits(16));
    room.publicKey = in.ReadBlock();
    room.token = ReadToken(in, registry);
    return room;
}

int PropertyIdBits(const NetObject& state) {
    // Wide enough for the count itself, not just the last index: 3 properties take 2 bits, 4 take
    // 3. The minimum of 1 covers a state without properties. Writer and reader must both use this
    // width.
    return std::max(1, static_cast<int>(std::bit_width(state.Properties().size())));
}

}  // namespace gloam::wire
