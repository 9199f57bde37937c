// What players and the server's relay say to each other over UDP. Every datagram starts with its kind.
//
// The relay answers a stranger only with a datagram no longer than the one the stranger sent, and forwards only to
// addresses that have proved they receive, by sending back a cookie that the relay gave them. It carries a room's
// traffic between the room's host and its guests, each admitted by a ticket that the server signed. What a member
// sends it is numbered and carries a tag made over the number with the key that the relay gave that member alone, so
// that nobody who merely knows a member's address, or has heard what it sent, can spend its room's bytes, keep its
// place or send it away. What the relay sends a member once it has joined is numbered and tagged with the same key,
// under kinds of its own, so that nobody who merely sends from the relay's address is heard by a member, and no
// member's own datagram sent back to it passes for the relay's.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/common/bytes.h"

namespace gloam::relay {

enum class Kind : std::uint8_t {
    whereAmI = 0xE0,  // [kind][padding to kQuestionBytes]: asks for the address that the relay sees
    youAre = 0xE1,    // [kind][address]
    join = 0xE2,      // [kind][cookie][ticket: 16-bit length, bytes][asker's nonce][padding to kQuestionBytes]
    cookie = 0xE3,    // [kind][cookie][asker's nonce]: send the join again with this
    // [kind][own id][own address][host's address][member's key][last number taken][last number given][cookie]
    joined = 0xE4,
    peerAt = 0xE5,     // to a host: [kind][guest's id][number][tag][guest's address]
    data = 0xE6,       // to the relay: [kind][id][number][tag][payload], for member `id`
    stay = 0xE7,       // [kind][0][number][tag]: still here
    leave = 0xE8,      // [kind][0][number][tag]: a guest leaves; a host closes its room
    refused = 0xE9,    // [kind][cookie]: the ticket is not good, or its room is not open here
    delivered = 0xEA,  // from the relay: [kind][id][number][tag][payload], from member `id`
};
// The relay's answers to a join (joined, refused) end with the cookie that the member joined with, which only the
// relay and the member know: a datagram that only bears the relay's address as its sender is not taken for the
// relay's word. The cookie itself comes back with the nonce of the join that asked for it, so that nobody who merely
// sends from the relay's address can hand a member a cookie of their own, and with it the relay's word. Once joined,
// the member has the key that tags the rest.

inline constexpr std::uint16_t kHostId = 0;
inline constexpr std::size_t kCookieBytes = 16;
inline constexpr std::size_t kNonceBytes = 16;
// A question is padded to this length, so that no answer is longer than it.
inline constexpr std::size_t kQuestionBytes = 200;
inline constexpr std::size_t kLongestTicket = 160;
inline constexpr std::size_t kAddressBytes = 6;
inline constexpr std::size_t kMemberKeyBytes = 16;
inline constexpr std::size_t kTagBytes = 8;
inline constexpr std::size_t kNumberBytes = 8;
// What the relay's framing adds to a datagram on its way to the relay.
inline constexpr std::size_t kDataHeaderBytes = 3 + kNumberBytes + kTagBytes;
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
Bytes Join(ByteSpan cookie, ByteSpan ticket, ByteSpan nonce = {});
struct Joined {
    std::uint16_t id = kHostId;
    Address own, host;
    Bytes key;
    // The highest number that the relay has taken from this member: the member numbers on from there.
    std::uint64_t number = 0;
    // The number of the last datagram that the relay gave this member: only higher ones are new.
    std::uint64_t delivered = 0;
};
Joined ReadJoined(ByteReader& in);
void WriteJoined(ByteWriter& out, const Joined& joined);

// What a member sends the relay, tagged with its key: data for member `id`, or a stay or a leave, with id 0 and no
// payload; and what the relay gives a member, tagged with the receiver's key. Each datagram has a number of its own,
// higher than the last of its direction.
Bytes Tagged(Kind kind, std::uint16_t id, std::uint64_t number, ByteSpan payload, ByteSpan key);
inline Bytes DataTo(std::uint16_t id, std::uint64_t number, ByteSpan payload, ByteSpan key) {
    return Tagged(Kind::data, id, number, payload, key);
}
struct Opened {
    Kind kind;
    std::uint16_t id = kHostId;
    std::uint64_t number = 0;
    ByteSpan payload;
};
// Nothing unless the key tagged it; whether it was seen before is for the receiver to tell.
std::optional<Opened> OpenTagged(ByteSpan datagram, ByteSpan key);
// As the relay passes data on from member `id`, and tells a host where guest `id` is.
inline Bytes DataFrom(std::uint16_t id, std::uint64_t number, ByteSpan payload, ByteSpan key) {
    return Tagged(Kind::delivered, id, number, payload, key);
}
Bytes PeerAt(std::uint16_t id, Address guest, std::uint64_t number, ByteSpan key);

}  // namespace gloam::relay
