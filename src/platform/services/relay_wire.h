// What players and the server's relay say to each other over UDP. Every datagram starts with its kind.
//
// The relay answers a stranger only with a datagram no longer than the one the stranger sent, and forwards only to
// addresses that have proved they receive, by sending back a cookie that the relay gave them. It carries a room's
// traffic between the room's host and its guests, each admitted by a ticket that the server signed.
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
    joined = 0xE4,    // [kind][own id][own address][host's address]
    peerAt = 0xE5,    // to a host: [kind][guest's id][guest's address]
    data = 0xE6,      // [kind][id][payload]: to that member, or from that member
    stay = 0xE7,      // [kind]: still here
    leave = 0xE8,     // [kind][cookie]: a guest leaves; a host closes its room
    refused = 0xE9,   // [kind]: the ticket is not good, or its room is not open here
};

inline constexpr std::uint16_t kHostId = 0;
inline constexpr std::size_t kCookieBytes = 16;
// A question is padded to this length, so that no answer is longer than it.
inline constexpr std::size_t kQuestionBytes = 200;
inline constexpr std::size_t kLongestTicket = 160;
inline constexpr std::size_t kAddressBytes = 6;
inline constexpr std::size_t kDataHeaderBytes = 3;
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
Bytes Data(std::uint16_t id, ByteSpan payload);
Bytes Signal(Kind kind);
// With the cookie of the member's last join, so that nobody who only knows its address can send it away.
Bytes Leave(ByteSpan cookie);

}  // namespace gloam::relay
