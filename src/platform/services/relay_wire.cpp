/*
 * Packs the relay's messages into bytes and takes them apart again. Numbers go most significant
 * byte first, and each reader takes its fields in the order that its writer puts them down.
 * Questions to the relay are padded to a fixed length. Tagged datagrams are a head, a tag over
 * head and payload, and then the payload; opening one computes the tag again with the same key
 * before anything in it is handed back.
 */
#include "platform/services/relay_wire.h"

#include <sodium.h>

namespace gloam::relay {

void WriteAddress(ByteWriter& out, Address address) {
    // Host 0x01020304 with port 0x1F90 becomes 01 02 03 04 1F 90.
    const std::uint8_t bytes[kAddressBytes] = {
        static_cast<std::uint8_t>(address.host >> 24), static_cast<std::uint8_t>(address.host >> 16),
        static_cast<std::uint8_t>(address.host >> 8),  static_cast<std::uint8_t>(address.host),
        static_cast<std::uint8_t>(address.port >> 8),  static_cast<std::uint8_t>(address.port)};
    out.WriteRaw(bytes);
}

Address ReadAddress(ByteReader& in) {
    const ByteSpan bytes = in.ReadRaw(kAddressBytes);
    // The casts come before the shifts because a byte is promoted to a signed int, and one of 0x80
    // or more shifted by 24 would run into the sign bit.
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

Bytes Join(ByteSpan cookie, ByteSpan ticket, ByteSpan nonce) {
    ByteWriter out;
    out.Write(static_cast<std::uint8_t>(Kind::join));
    Bytes padded(cookie.begin(), cookie.end());
    // Cookie and nonce have no length on the wire, so both are brought to their fixed width, an
    // empty one too. The ticket's length thus sits at offset 17 in every join.
    padded.resize(kCookieBytes);
    out.WriteRaw(padded);
    WriteId(out, static_cast<std::uint16_t>(ticket.size()));
    out.WriteRaw(ticket);
    padded.assign(nonce.begin(), nonce.end());
    padded.resize(kNonceBytes);
    out.WriteRaw(padded);
    Bytes question = out.Take();
    // A 100-byte ticket makes 1 + 16 + 2 + 100 + 16 = 135 bytes, grown here to 200. The longest
    // ticket makes 195, and the maximum keeps anything larger from being cut.
    question.resize(std::max(question.size(), kQuestionBytes));
    return question;
}

namespace {

void WriteNumber(ByteWriter& out, std::uint64_t number) {
    std::uint8_t bytes[kNumberBytes];
    // The first byte is the number shifted by 56, the last is the number shifted by 0.
    for (std::size_t i = 0; i < kNumberBytes; ++i) bytes[i] = static_cast<std::uint8_t>(number >> (8 * (7 - i)));
    out.WriteRaw(bytes);
}

std::uint64_t ReadNumber(ByteReader& in) {
    std::uint64_t number = 0;
    for (const std::uint8_t byte : in.ReadRaw(kNumberBytes)) number = number << 8 | byte;
    return number;
}

// Over everything but the tag itself.
Bytes Tag(ByteSpan head, ByteSpan payload, ByteSpan key) {
    Bytes tag(crypto_shorthash_BYTES);
    // The hash reads 16 bytes from the key's pointer without being told its length, so a key of
    // another size must not reach it.
    if (key.size() != kMemberKeyBytes || sodium_init() < 0) return tag;
    // The hash takes one unbroken buffer, so head and payload are joined first.
    Bytes covered(head.begin(), head.end());
    covered.insert(covered.end(), payload.begin(), payload.end());
    crypto_shorthash(tag.data(), covered.data(), covered.size(), key.data());
    return tag;
}

constexpr std::size_t kHeadBytes = 3 + kNumberBytes;

}  // namespace

// The header spells these sizes out as plain numbers; the build stops if the library's differ.
static_assert(kTagBytes == crypto_shorthash_BYTES && kMemberKeyBytes == crypto_shorthash_KEYBYTES);
static_assert(kDataHeaderBytes == kHeadBytes + kTagBytes);

// The kind must already be read. This takes 46 bytes and leaves the cookie that follows in the
// reader for the caller.
Joined ReadJoined(ByteReader& in) {
    Joined joined;
    joined.id = ReadId(in);
    joined.own = ReadAddress(in);
    joined.host = ReadAddress(in);
    const ByteSpan key = in.ReadRaw(kMemberKeyBytes);
    joined.key.assign(key.begin(), key.end());
    joined.number = ReadNumber(in);
    joined.delivered = ReadNumber(in);
    return joined;
}

void WriteJoined(ByteWriter& out, const Joined& joined) {
    WriteId(out, joined.id);
    WriteAddress(out, joined.own);
    WriteAddress(out, joined.host);
    // No length goes with the key, so it must have exactly kMemberKeyBytes, or ReadJoined would
    // find the two numbers in the wrong place.
    out.WriteRaw(joined.key);
    WriteNumber(out, joined.number);
    WriteNumber(out, joined.delivered);
}

Bytes Tagged(Kind kind, std::uint16_t id, std::uint64_t number, ByteSpan payload, ByteSpan key) {
    ByteWriter out;
    out.Write(static_cast<std::uint8_t>(kind));
    WriteId(out, id);
    WriteNumber(out, number);
    // At this point the writer holds just the 11 bytes of the head, which is what OpenTagged
    // hashes. Anything written earlier would make the two tags differ.
    out.WriteRaw(Tag(out.Data(), payload, key));
    out.WriteRaw(payload);
    return out.Take();
}

std::optional<Opened> OpenTagged(ByteSpan datagram, ByteSpan key) {
    // A member that has no key yet takes nothing for tagged.
    if (datagram.size() < kDataHeaderBytes || key.size() != kMemberKeyBytes) return std::nullopt;
    ByteReader in(datagram.subspan(1));
    // Braced initializers run left to right, so the id is read before the number. Any byte is
    // accepted as a kind here; the caller must still check that it is one it expects.
    Opened opened{.kind = Kind{datagram[0]}, .id = ReadId(in), .number = ReadNumber(in)};
    const ByteSpan tag = in.ReadRaw(kTagBytes);
    // A view and not a copy: the datagram must outlive what is returned.
    opened.payload = in.ReadRaw(in.Remaining());
    const Bytes expected = Tag(datagram.first(kHeadBytes), opened.payload, key);
    // The comparison takes the same time wherever the bytes differ, so its duration does not tell
    // how much of a tag was right.
    if (sodium_memcmp(expected.data(), tag.data(), kTagBytes) != 0) return std::nullopt;
    return opened;
}

Bytes PeerAt(std::uint16_t id, Address guest, std::uint64_t number, ByteSpan key) {
    ByteWriter address;
    WriteAddress(address, guest);
    return Tagged(Kind::peerAt, id, number, address.Data(), key);
}

}  // namespace gloam::relay
