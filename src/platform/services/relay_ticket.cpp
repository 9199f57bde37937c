/*
 * Turns a ticket into bytes followed by a crypto_auth tag over them, and back. CheckTicket reads
 * the fields in the order SignTicket writes them, so a change to one needs the same change in the
 * other.
 */
#include "platform/services/relay_ticket.h"

#include <sodium.h>

#include "platform/services/relay_wire.h"

namespace gloam::relay {
namespace {

constexpr std::uint8_t kVersion = 1;
constexpr std::size_t kLongestRoom = 100;

}  // namespace

Bytes SignTicket(const Ticket& ticket, ByteSpan key) {
    if (key.size() != kTicketKeyBytes || ticket.room.size() > kLongestRoom) throw std::invalid_argument("unfit ticket");
    ByteWriter out;
    out.Write(kVersion);
    out.Write(static_cast<std::uint8_t>(ticket.host));
    out.Write(ticket.expires);
    out.Write(ticket.account);
    out.WriteText(ticket.room);
    Bytes signedTicket = out.Take();
    std::uint8_t mac[crypto_auth_BYTES];
    crypto_auth(mac, signedTicket.data(), signedTicket.size(), key.data());
    signedTicket.insert(signedTicket.end(), std::begin(mac), std::end(mac));
    return signedTicket;
}

std::optional<Ticket> CheckTicket(ByteSpan signedTicket, ByteSpan key, std::int64_t now) {
    // The tag takes 32 bytes, so an input of 32 or fewer has no body and is refused before the
    // subtraction below could wrap.
    if (key.size() != kTicketKeyBytes || signedTicket.size() <= crypto_auth_BYTES ||
        signedTicket.size() > kLongestTicket) {
        return std::nullopt;
    }
    const ByteSpan body = signedTicket.first(signedTicket.size() - crypto_auth_BYTES);
    // Checked before a field is read, so the reader sees only bytes that the key signed.
    if (crypto_auth_verify(signedTicket.last(crypto_auth_BYTES).data(), body.data(), body.size(), key.data()) != 0) {
        return std::nullopt;
    }
    try {
        ByteReader in(body);
        Ticket ticket;
        if (in.Read<std::uint8_t>() != kVersion) return std::nullopt;
        ticket.host = in.Read<std::uint8_t>() != 0;
        ticket.expires = in.Read<std::int64_t>();
        ticket.account = in.Read<std::int64_t>();
        ticket.room = in.ReadText();
        // Leftover bytes void the ticket. One that expires at 1000 still holds at 1000, but not at
        // 1001.
        if (in.Remaining() != 0 || ticket.expires < now) return std::nullopt;
        return ticket;
    } catch (const DataError&) {
        return std::nullopt;
    }
}

}  // namespace gloam::relay
