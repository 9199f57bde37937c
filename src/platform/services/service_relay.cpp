// The relay's side of the back-end: the tickets that admit players to it, and the key that signs them.
#include <sodium.h>

#include "platform/services/relay_ticket.h"
#include "platform/services/service.h"

namespace gloam::backend {
namespace {

using enum ServiceErrorCode;

constexpr const char* kTicketKey = "relay";

}  // namespace

void Service::UseRelay(std::string endpoint) {
    const std::lock_guard lock(mutex_);
    relay_ = std::move(endpoint);
}

std::string Service::SharedSecret(const std::string& name) {
    const std::lock_guard lock(mutex_);
    sql::Transaction transaction(database_);
    std::string secret = ReadSecret(name);
    transaction.Commit();
    return secret;
}

// Inserted if absent and then read back, so that of two servers that start at once, both use the one that won.
std::string Service::ReadSecret(const std::string& name) {
    if (sodium_init() < 0) throw std::runtime_error("Cannot start the cryptography library");
    std::uint8_t fresh[relay::kTicketKeyBytes];
    randombytes_buf(fresh, sizeof fresh);
    char hex[2 * sizeof fresh + 1];
    sodium_bin2hex(hex, sizeof hex, fresh, sizeof fresh);
    sodium_memzero(fresh, sizeof fresh);
    database_.Prepare("INSERT OR IGNORE INTO secrets (name, value) VALUES (?, ?)").With(name, hex).Step();
    sodium_memzero(hex, sizeof hex);

    sql::Statement row = database_.Prepare("SELECT value FROM secrets WHERE name = ?");
    if (!row.With(name).Step()) throw std::runtime_error("A secret was not kept");
    const std::string stored = row.Text(0);
    std::string secret(relay::kTicketKeyBytes, '\0');
    std::size_t length = 0;
    if (sodium_hex2bin(reinterpret_cast<std::uint8_t*>(secret.data()), secret.size(), stored.data(), stored.size(),
                       nullptr, &length, nullptr) != 0 ||
        length != secret.size()) {
        throw std::runtime_error("A kept secret is damaged");
    }
    return secret;
}

std::string Service::RelayFor(const Call& call) const {
    if (relay_.empty() || !relay_.starts_with(':')) return relay_;
    return call.local.empty() ? std::string() : call.local + relay_;
}

std::optional<Service::Room> Service::FindRoom(const Call& call, const std::string& key) {
    for (const auto& [host, room] : rooms_) {
        if (room.entry.key == key && room.expires > call.now) return room;
    }
    return std::nullopt;
}

// The host of a room gets a host's ticket for it, and anyone else a guest's.
void Service::IssueRelayTicket(Call& call) {
    const std::optional<Room> room = FindRoom(call, call.request.key);
    if (!room) Refuse(InvalidParams, "There is no such room");
    if (room->entry.relay.empty()) Refuse(ServiceUnavailable, "This server runs no relay");
    const relay::Ticket ticket{.room = room->entry.key,
                               .host = room->host == call.account,
                               .account = call.account,
                               .expires = call.now + relay::kTicketSeconds};
    const std::string key = ReadSecret(kTicketKey);
    const Bytes signedTicket = relay::SignTicket(ticket, AsBytes(key));
    call.reply.entries.push_back({.key = ticket.room, .value = ToBase64(signedTicket), .relay = room->entry.relay});
}

}  // namespace gloam::backend
