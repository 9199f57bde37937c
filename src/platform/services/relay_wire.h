// What players and the server's relay say to each other over UDP. Every datagram starts with its kind.
//
// The relay answers a stranger only with a datagram no longer than the one the stranger sent, and forwards only to
// addresses that have proved they receive, by sending back a cookie that the relay gave them. It carries a room's
// traffic between the room's host and its guests, each admitted by a ticket that the server signed. What a member
// sends it carries a tag made with the key that the relay gave that member alone, so that nobody who merely knows a
// member's address can spend its room's bytes or send it away.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/common/bytes.h"

namespace gloam::relay {

enum class Kind : std::uint8_t {
    whereAmI = 0xE0,  // [kind][padding to kQuestionBytes]: asks for the address that the relay sees
    youAre = 0xE1,    // [kind][address]
    join = 0xE2,      // [kind][cookie][ticket: 16-bit length, bytes][padding to kQuestionBytes]
    cookie = 0xE3,    // [kind][cookie]: send the join again with this
    joined = 0xE4,    // [kind][own id][own address][host's address][member's key][cookie]
    peerAt = 0xE5,    // to a host: [kind][guest's id][guest's address][host's cookie]
    data = 0xE6,      // to the relay [kind][id][tag][payload], for that member; from it [kind][id][payload], from it
    stay = 0xE7,      // [kind]: still here
    leave = 0xE8,     // [kind][tag]: a guest leaves; a host closes its room
    refused = 0xE9,   // [kind][cookie]: the ticket is not good, or its room is not open here
};
// What the relay tells a member about its place ends with the cookie that the member joined with, which only the
// relay and the member know: a datagram that only bears the relay's address as its sender is not taken for the
// relay's word.

inline constexpr std::uint16_t kHostId = 0;
inline constexpr std::size_t kCookieBytes = 16;
// A question is padded to this length, so that no answer is longer than it.
inline constexpr std::size_t kQuestionBytes = 200;
inline constexpr std::size_t kLongestTicket = 160;
inline constexpr std::size_t kAddressBytes = 6;
inline constexpr std::size_t kMemberKeyBytes = 16;
inline constexpr std::size_t kTagBytes = 8;
// What the relay's framing adds to a datagram on its way to the relay.
inline constexpr std::size_t kDataHeaderBytes = 3 + kTagBytes;
// Members say something at least this often, and are forgotten after the second figure.
inline constexpr double kStaySeconds = 5;
inline constexpr double kSilenceSeconds = 30;

// An IPv4 address and port, both in host order.
struct Address {
    std::uint32_t host = 0;
    std::uint16_t port = 0;

    auto operator<=>(const Address&) const = default;
};

void WriteAddress(ByteWriter& out, Address address);
Address ReadAddress(ByteReader& in);
// Big-endian, as addresses are.
void WriteId(ByteWriter& out, std::uint16_t id);
std::uint16_t ReadId(ByteReader& in);

Bytes WhereAmI();
Bytes Join(ByteSpan cookie, ByteSpan ticket);
struct Joined {
    std::uint16_t id = kHostId;
    Address own, host;
    Bytes key;
};
Joined ReadJoined(ByteReader& in);

// A member's datagram for another member of its room, tagged with its key.
Bytes DataTo(std::uint16_t id, ByteSpan payload, ByteSpan key);
// As the relay passes it on, from member `id`.
Bytes DataFrom(std::uint16_t id, ByteSpan payload);
// Nothing if the tag was not made with the key over the id and the payload.
std::optional<ByteSpan> OpenData(std::uint16_t id, ByteSpan tagged, ByteSpan key);
Bytes Signal(Kind kind);
Bytes Leave(ByteSpan key);
bool IsLeave(ByteSpan datagram, ByteSpan key);

}  // namespace gloam::relay
