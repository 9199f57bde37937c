// The relay's side of the back-end: the tickets that admit players to it, and the key that signs them.
#include <sodium.h>

#include <mutex>

#include "platform/common/log.h"
#include "platform/services/relay_ticket.h"
#include "platform/services/service.h"

namespace gloam::backend {
namespace {

using enum ServiceErrorCode;

constexpr const char* kTicketKey = "relay";

}  // namespace

void Service::UseRelay(std::string endpoint) {
    const std::lock_guard lock(relayMutex_);
    relay_ = std::move(endpoint);
}

std::string Service::SharedSecret(const std::string& name) {
    std::string secret;
    store_->Transact([&](Connection& db) { secret = ReadSecret(db, name); });
    return secret;
}

// Inserted if absent and then read back, so that of two servers that start at once, both use the one that won.
std::string Service::ReadSecret(Connection& db, const std::string& name) {
    if (sodium_init() < 0) throw std::runtime_error("Cannot start the cryptography library");
    std::uint8_t fresh[relay::kTicketKeyBytes];
    randombytes_buf(fresh, sizeof fresh);
    char hex[2 * sizeof fresh + 1];
    sodium_bin2hex(hex, sizeof hex, fresh, sizeof fresh);
    sodium_memzero(fresh, sizeof fresh);
    db.Run("INSERT INTO secrets (name, value) VALUES (?, ?) ON CONFLICT (name) DO NOTHING", name, std::string(hex));
    sodium_memzero(hex, sizeof hex);

    Rows row = db.Run("SELECT value FROM secrets WHERE name = ?", name);
    if (!row.Step()) throw std::runtime_error("A secret was not kept");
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

// Players reach the relay over IPv4: a call that came in over IPv6 names no address of the relay's that they can use.
std::string Service::RelayFor(const Call& call) const {
    const std::lock_guard lock(relayMutex_);
    if (relay_.empty() || !relay_.starts_with(':')) return relay_;
    if (call.local.find(':') != std::string::npos) {
        static std::once_flag warned;
        std::call_once(warned, [] {
            Log::Warning("A player reached this server over IPv6: name the relay's IPv4 address with --relay-address");
        });
        return {};
    }
    return call.local.empty() ? std::string() : call.local + relay_;
}

std::optional<Service::Room> Service::FindRoom(const Call& call, const std::string& key) {
    Rows row = call.db->Run(
        "SELECT key, value, port, address, relay, expires, account FROM rooms WHERE key = ? AND expires > ? LIMIT 1",
        key, call.now);
    if (!row.Step()) return std::nullopt;
    return Room{
        {row.Text(0), row.Text(1), row.Integer(2), 0, row.Text(3), row.Text(4)}, row.Integer(5), row.Integer(6)};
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
    const std::string key = ReadSecret(*call.db, kTicketKey);
    const Bytes signedTicket = relay::SignTicket(ticket, AsBytes(key));
    call.reply.entries.push_back({.key = ticket.room, .value = ToBase64(signedTicket), .relay = room->entry.relay});
}

}  // namespace gloam::backend
