// The server's word that an account may use the relay for one room, as its host or as a guest. The relay checks it
// with the key that it shares with the server, and asks nobody.
#pragma once

#include <optional>
#include <string>

#include "platform/common/bytes.h"

namespace gloam::relay {

struct Ticket {
    std::string room;
    bool host = false;
    std::int64_t account = 0;
    std::int64_t expires = 0;  // seconds since 1970
};

inline constexpr std::int64_t kTicketSeconds = 120;
inline constexpr std::size_t kTicketKeyBytes = 32;

// `key` has kTicketKeyBytes.
Bytes SignTicket(const Ticket& ticket, ByteSpan key);
// Nothing unless the key signed it and it holds at `now`.
std::optional<Ticket> CheckTicket(ByteSpan signedTicket, ByteSpan key, std::int64_t now);

}  // namespace gloam::relay
