#include "platform/services/relay_wire.h"

#include <sodium.h>

namespace gloam::relay {

void WriteAddress(ByteWriter& out, Address address) {
    const std::uint8_t bytes[kAddressBytes] = {
        static_cast<std::uint8_t>(address.host >> 24), static_cast<std::uint8_t>(address.host >> 16),
        static_cast<std::uint8_t>(address.host >> 8),  static_cast<std::uint8_t>(address.host),
        static_cast<std::uint8_t>(address.port >> 8),  static_cast<std::uint8_t>(address.port)};
    out.WriteRaw(bytes);
}

Address ReadAddress(ByteReader& in) {
    const ByteSpan bytes = in.ReadRaw(kAddressBytes);
    return {static_cast<std::uint32_t>(bytes[0]) << 24 | static_cast<std::uint32_t>(bytes[1]) << 16 |
                static_cast<std::uint32_t>(bytes[2]) << 8 | bytes[3],
            static_cast<std::uint16_t>(bytes[4] << 8 | bytes[5])};
}

void WriteId(ByteWriter& out, std::uint16_t id) {
    const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(id >> 8), static_cast<std::uint8_t>(id)};
    out.WriteRaw(bytes);
}

std::uint16_t ReadId(ByteReader& in) {
    const ByteSpan bytes = in.ReadRaw(2);
    return static_cast<std::uint16_t>(bytes[0] << 8 | bytes[1]);
}

Bytes WhereAmI() {
    Bytes question(kQuestionBytes);
    question[0] = static_cast<std::uint8_t>(Kind::whereAmI);
    return question;
}

Bytes Join(ByteSpan cookie, ByteSpan ticket) {
    ByteWriter out;
    out.Write(static_cast<std::uint8_t>(Kind::join));
    Bytes padded(cookie.begin(), cookie.end());
    padded.resize(kCookieBytes);
    out.WriteRaw(padded);
    WriteId(out, static_cast<std::uint16_t>(ticket.size()));
    out.WriteRaw(ticket);
    Bytes question = out.Take();
    question.resize(std::max(question.size(), kQuestionBytes));
    return question;
}

namespace {

Bytes Tag(std::uint8_t kind, std::uint16_t id, ByteSpan payload, ByteSpan key) {
    if (key.size() != kMemberKeyBytes || sodium_init() < 0) return Bytes(kTagBytes);
    ByteWriter covered;
    covered.Write(kind);
    WriteId(covered, id);
    covered.WriteRaw(payload);
    Bytes tag(crypto_shorthash_BYTES);
    crypto_shorthash(tag.data(), covered.Data().data(), covered.Data().size(), key.data());
    return tag;
}

}  // namespace

static_assert(kTagBytes == crypto_shorthash_BYTES && kMemberKeyBytes == crypto_shorthash_KEYBYTES);

Joined ReadJoined(ByteReader& in) {
    Joined joined;
    joined.id = ReadId(in);
    joined.own = ReadAddress(in);
    joined.host = ReadAddress(in);
    const ByteSpan key = in.ReadRaw(kMemberKeyBytes);
    joined.key.assign(key.begin(), key.end());
    return joined;
}

Bytes DataTo(std::uint16_t id, ByteSpan payload, ByteSpan key) {
    ByteWriter out;
    out.Write(static_cast<std::uint8_t>(Kind::data));
    WriteId(out, id);
    out.WriteRaw(Tag(static_cast<std::uint8_t>(Kind::data), id, payload, key));
    out.WriteRaw(payload);
    return out.Take();
}

Bytes DataFrom(std::uint16_t id, ByteSpan payload) {
    ByteWriter out;
    out.Write(static_cast<std::uint8_t>(Kind::data));
    WriteId(out, id);
    out.WriteRaw(payload);
    return out.Take();
}

std::optional<ByteSpan> OpenData(std::uint16_t id, ByteSpan tagged, ByteSpan key) {
    if (tagged.size() < kTagBytes) return std::nullopt;
    const ByteSpan payload = tagged.subspan(kTagBytes);
    const Bytes expected = Tag(static_cast<std::uint8_t>(Kind::data), id, payload, key);
    if (sodium_memcmp(expected.data(), tagged.data(), kTagBytes) != 0) return std::nullopt;
    return payload;
}

Bytes Signal(Kind kind) {
    return {static_cast<std::uint8_t>(kind)};
}

Bytes Leave(ByteSpan key) {
    Bytes leave{static_cast<std::uint8_t>(Kind::leave)};
    const Bytes tag = Tag(leave[0], kHostId, {}, key);
    leave.insert(leave.end(), tag.begin(), tag.end());
    return leave;
}

bool IsLeave(ByteSpan datagram, ByteSpan key) {
    if (datagram.size() != 1 + kTagBytes || datagram[0] != static_cast<std::uint8_t>(Kind::leave)) return false;
    const Bytes expected = Tag(datagram[0], kHostId, {}, key);
    return sodium_memcmp(expected.data(), datagram.data() + 1, kTagBytes) == 0;
}

}  // namespace gloam::relay
