#include "platform/services/relay.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sodium.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <ctime>
#include <thread>

namespace gloam::relay {
namespace {

// A cookie holds for the period in which it was made and the next one.
constexpr double kCookieSeconds = 30;
constexpr double kTendSeconds = 1;
constexpr int kPollMilliseconds = 200;
constexpr std::size_t kLargestDatagram = 2048;
constexpr std::size_t kLongestPayload = 1500;
constexpr std::size_t kMostMembers = 4 * Rooms::kMostRooms;
constexpr std::size_t kCookieSaltBytes = 8;

double SteadyNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

Bytes Random(std::size_t count) {
    if (sodium_init() < 0) throw std::runtime_error("Cannot start the cryptography library");
    Bytes bytes(count);
    randombytes_buf(bytes.data(), bytes.size());
    return bytes;
}

Bytes Answer(Kind kind, auto&&... write) {
    ByteWriter out;
    out.Write(static_cast<std::uint8_t>(kind));
    (write(out), ...);
    return out.Take();
}

}  // namespace

Rooms::Rooms(Bytes ticketKey) : ticketKey_(std::move(ticketKey)), cookieKey_(Random(crypto_auth_KEYBYTES)) {}

// A cookie is a salt of its own and a tag over the address, the period and the salt: each join gets a new one, which
// admits once.
Bytes Rooms::Cookie(Address address, std::int64_t period, ByteSpan salt) const {
    ByteWriter message;
    WriteAddress(message, address);
    message.Write(period);
    message.WriteRaw(salt);
    std::uint8_t mac[crypto_auth_BYTES];
    crypto_auth(mac, message.Data().data(), message.Data().size(), cookieKey_.data());
    Bytes cookie(salt.begin(), salt.end());
    cookie.insert(cookie.end(), mac, mac + kCookieBytes - kCookieSaltBytes);
    return cookie;
}

bool Rooms::HasProved(Address address, ByteSpan cookie, double now) const {
    const auto period = static_cast<std::int64_t>(now / kCookieSeconds);
    for (const std::int64_t made : {period, period - 1}) {
        const Bytes expected = Cookie(address, made, cookie.first(kCookieSaltBytes));
        if (sodium_memcmp(expected.data(), cookie.data(), kCookieBytes) == 0) return true;
    }
    return false;
}

void Rooms::Take(Address from, ByteSpan datagram, double now, std::int64_t wallTime, const Send& send) {
    if (datagram.empty() || datagram.size() > kLargestDatagram) return void(++counters_.dropped);
    const auto member = members_.find(from);
    try {
        ByteReader in(datagram.subspan(1));
        switch (Kind{datagram[0]}) {
            case Kind::whereAmI:
                if (datagram.size() < kQuestionBytes) break;
                ++counters_.answered;
                return send(from, Answer(Kind::youAre, [&](ByteWriter& out) { WriteAddress(out, from); }));
            case Kind::join:
                if (datagram.size() < kQuestionBytes) break;
                return Join(from, in, now, wallTime, send);
            case Kind::data:
            case Kind::stay:
            case Kind::leave: {
                if (member == members_.end()) break;
                const std::optional<Opened> opened = OpenFresh(member->second, datagram);
                if (!opened) return;
                member->second.heard = now;
                if (opened->kind == Kind::data) return Forward(member->second, *opened, datagram.size(), now, send);
                if (opened->kind == Kind::stay) return;
                if (member->second.id == kHostId) return Close(member->second.room);
                return Forget(from);
            }
            default: break;
        }
    } catch (const DataError&) {
    }
    ++counters_.dropped;
}

// The first join of an address only earns it a cookie: nothing more goes to an address until it has shown that it
// hears what is sent there.
void Rooms::Join(Address from, ByteReader& in, double now, std::int64_t wallTime, const Send& send) {
    const ByteSpan cookie = in.ReadRaw(kCookieBytes);
    const ByteSpan signedTicket = in.ReadRaw(ReadId(in));
    const ByteSpan nonce = in.ReadRaw(kNonceBytes);
    const auto giveCookie = [&] {
        const auto period = static_cast<std::int64_t>(now / kCookieSeconds);
        const Bytes fresh = Cookie(from, period, Random(kCookieSaltBytes));
        send(from, Answer(Kind::cookie, [&](ByteWriter& out) {
                 out.WriteRaw(fresh);
                 out.WriteRaw(nonce);
             }));
    };
    // A join that was recorded and sent again bears a cookie that has admitted already: it earns a new cookie, which
    // goes to the address that it bears, and nothing more.
    std::array<std::uint8_t, kCookieBytes> borne{};
    std::ranges::copy(cookie, borne.begin());
    if (!HasProved(from, cookie, now) || usedCookies_.contains(borne)) {
        ++counters_.answered;
        return giveCookie();
    }
    const std::optional<Ticket> ticket = CheckTicket(signedTicket, ticketKey_, wallTime);
    const auto room = ticket ? rooms_.find(ticket->room) : rooms_.end();
    const bool open = room != rooms_.end();
    const bool admitted = ticket && (ticket->host ? !open || room->second.hostAccount == ticket->account : open);
    if (!admitted || members_.size() >= kMostMembers || (ticket->host && !open && rooms_.size() >= kMostRooms)) {
        ++counters_.refused;
        return send(from, Answer(Kind::refused, [&](ByteWriter& out) { out.WriteRaw(cookie); }));
    }
    // An account that joins faster than its cookies lapse, or a relay that remembers as many as it can, admits no more
    // until some lapse: the join is asked to come again.
    if (!RememberUsed(cookie, ticket->account, now)) {
        ++counters_.refused;
        return giveCookie();
    }
    Admit(from, *ticket, cookie, now, send);
}

bool Rooms::RememberUsed(ByteSpan cookie, std::int64_t account, double now) {
    std::size_t& held = usedByAccount_[account];
    if (held >= kUsedCookiesPerAccount || usedCookies_.size() >= kMostUsedCookies) {
        if (held == 0) usedByAccount_.erase(account);
        return false;
    }
    std::array<std::uint8_t, kCookieBytes> used{};
    std::ranges::copy(cookie, used.begin());
    // It holds for the period it was made in and the next, so for two periods at most from now.
    usedCookies_[used] = {.until = now + 2 * kCookieSeconds, .account = account};
    ++held;
    return true;
}

// Joining again from the same address keeps the member's id and key, so a join that was lost can simply be repeated.
void Rooms::Admit(Address from, const Ticket& ticket, ByteSpan cookie, double now, const Send& send) {
    const std::string& name = ticket.room;
    const bool host = ticket.host;
    const auto known = members_.find(from);
    if (known != members_.end() && (known->second.room != name || (known->second.id == kHostId) != host)) {
        Forget(from);
    }
    if (host) {
        // An account that opens a room closes the one it held before, so that one account cannot fill the relay.
        if (const auto held = hosted_.find(ticket.account); held != hosted_.end() && held->second != name) {
            Close(held->second);
        }
        const auto room = rooms_.find(name);
        if (room != rooms_.end() && room->second.host != from && members_.contains(room->second.host)) {
            Forget(room->second.host);
        }
        Room& opened = rooms_[name];
        opened.host = from;
        opened.hostAccount = ticket.account;
        hosted_[ticket.account] = name;
        Enlist(from, name, kHostId, now, cookie);
        return SendJoined(from, kHostId, from, send);
    }
    // Whoever was this room's host and comes back as a guest has just closed it.
    const auto found = rooms_.find(name);
    if (found == rooms_.end()) {
        ++counters_.refused;
        return send(from, Answer(Kind::refused, [&](ByteWriter& out) { out.WriteRaw(cookie); }));
    }
    Room& room = found->second;
    std::uint16_t id = kHostId;
    // An account holds one place in a room, so that one player cannot take every place from the others; a guest that
    // comes back from another address takes its place again.
    const auto sameAccount =
        std::ranges::find(room.guestAccounts, ticket.account, [](const auto& guest) { return guest.second; });
    if (sameAccount != room.guestAccounts.end() && room.guests.at(sameAccount->first) != from) {
        Forget(room.guests.at(sameAccount->first));
    }
    const auto same = std::ranges::find(room.guests, from, [](const auto& guest) { return guest.second; });
    if (same != room.guests.end()) {
        id = same->first;
        room.guestAccounts[id] = ticket.account;
    } else if (room.guests.size() < kMostGuests) {
        do {
            id = ++room.lastId;
        } while (id == kHostId || room.guests.contains(id));
        room.guests[id] = from;
        room.guestAccounts[id] = ticket.account;
    } else {
        ++counters_.refused;
        return send(from, Answer(Kind::refused, [&](ByteWriter& out) { out.WriteRaw(cookie); }));
    }
    Enlist(from, name, id, now, cookie);
    SendJoined(from, id, room.host, send);
    const auto roomHost = members_.find(room.host);
    if (roomHost == members_.end()) return;
    Member& told = roomHost->second;
    send(room.host, PeerAt(id, from, ++told.given, told.key));
}

void Rooms::Enlist(Address from, const std::string& room, std::uint16_t id, double now, ByteSpan cookie) {
    Member& member = members_[from];
    if (member.key.empty() || member.room != room || member.id != id) {
        // A new member starts with one second's worth, so that a guest that joins again and again gains little by it.
        member = {.room = room,
                  .id = id,
                  .heard = now,
                  .key = Random(kMemberKeyBytes),
                  .share = {.budget = kGuestBytesPerSecond, .budgetAt = now}};
    }
    member.cookie.assign(cookie.begin(), cookie.end());
}

void Rooms::SendJoined(Address to, std::uint16_t id, Address host, const Send& send) const {
    const Member& member = members_.at(to);
    send(to, Answer(Kind::joined, [&](ByteWriter& out) {
             WriteJoined(out, {.id = id,
                               .own = to,
                               .host = host,
                               .key = member.key,
                               .number = member.numbers.Highest(),
                               .delivered = member.given});
             out.WriteRaw(member.cookie);
         }));
}

// A datagram that fails here costs the room nothing: it neither spends the room's bytes nor keeps the member's place.
std::optional<Opened> Rooms::OpenFresh(Member& member, ByteSpan datagram) {
    std::optional<Opened> opened = OpenTagged(datagram, member.key);
    if (!opened) {
        ++counters_.dropped;
        return std::nullopt;
    }
    if (!member.numbers.IsFresh(opened->number)) {
        ++counters_.replayed;
        return std::nullopt;
    }
    member.numbers.Remember(opened->number);
    return opened;
}

void Rooms::Forward(Member& member, const Opened& data, std::size_t size, double now, const Send& send) {
    const std::uint16_t to = data.id;
    const auto found = rooms_.find(member.room);
    if (found == rooms_.end()) return void(++counters_.dropped);
    Room& room = found->second;
    std::optional<Address> target;
    if (member.id == kHostId) {
        const auto guest = room.guests.find(to);
        if (guest != room.guests.end()) target = guest->second;
    } else if (to == kHostId) {
        target = room.host;
    }
    const auto receiver = target ? members_.find(*target) : members_.end();
    if (receiver == members_.end() || data.payload.size() > kLongestPayload) return void(++counters_.dropped);
    if (!Spend(room, member, size, now)) return void(++counters_.overBudget);
    ++counters_.forwarded;
    counters_.forwardedBytes += size;
    Member& given = receiver->second;
    send(*target, DataFrom(member.id, ++given.given, data.payload, given.key));
}

bool Rooms::Spend(Room& room, Member& member, std::size_t bytes, double now) {
    const auto refill = [now](double& budget, double& at, double perSecond) {
        budget = std::min(perSecond * kBurstSeconds, budget + (now - at) * perSecond);
        at = now;
    };
    refill(room.budget, room.budgetAt, kBytesPerSecond);
    const bool guest = member.id != kHostId;
    if (guest) refill(member.share.budget, member.share.budgetAt, kGuestBytesPerSecond);
    const auto size = static_cast<double>(bytes);
    if (room.budget < size || (guest && member.share.budget < size)) return false;
    room.budget -= size;
    if (guest) member.share.budget -= size;
    return true;
}

void Rooms::Forget(Address address) {
    const auto member = members_.find(address);
    if (member == members_.end()) return;
    const Member gone = member->second;
    members_.erase(member);
    if (gone.id == kHostId) return Close(gone.room);
    const auto room = rooms_.find(gone.room);
    if (room == rooms_.end()) return;
    room->second.guests.erase(gone.id);
    room->second.guestAccounts.erase(gone.id);
}

void Rooms::Close(std::string name) {
    const auto room = rooms_.find(name);
    if (room == rooms_.end()) return;
    members_.erase(room->second.host);
    for (const auto& [id, guest] : room->second.guests) members_.erase(guest);
    if (const auto held = hosted_.find(room->second.hostAccount); held != hosted_.end() && held->second == name) {
        hosted_.erase(held);
    }
    rooms_.erase(room);
}

void Rooms::Tend(double now) {
    std::erase_if(usedCookies_, [&](const auto& used) {
        if (now <= used.second.until) return false;
        if (const auto held = usedByAccount_.find(used.second.account);
            held != usedByAccount_.end() && --held->second == 0) {
            usedByAccount_.erase(held);
        }
        return true;
    });
    std::vector<Address> silent;
    for (const auto& [address, member] : members_) {
        if (now - member.heard > kSilenceSeconds) silent.push_back(address);
    }
    for (const Address address : silent) Forget(address);
}

namespace {

// The relay speaks IPv4, as the players' links do. Bound to an IPv6 address it also hears IPv4 senders, as mapped
// addresses; an IPv6 sender has no address that a member could be told of, and is dropped.
std::optional<Address> SenderOf(const sockaddr_storage& from) {
    if (from.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(from);
        return Address{ntohl(v4.sin_addr.s_addr), ntohs(v4.sin_port)};
    }
    const auto& v6 = reinterpret_cast<const sockaddr_in6&>(from);
    if (from.ss_family != AF_INET6 || !IN6_IS_ADDR_V4MAPPED(&v6.sin6_addr)) return std::nullopt;
    std::uint32_t host = 0;
    std::memcpy(&host, v6.sin6_addr.s6_addr + 12, sizeof host);
    return Address{ntohl(host), ntohs(v6.sin6_port)};
}

// Where to send, for a socket of that family.
std::pair<sockaddr_storage, socklen_t> SocketAddressOf(Address to, int family) {
    sockaddr_storage address{};
    if (family == AF_INET) {
        auto& v4 = reinterpret_cast<sockaddr_in&>(address);
        v4 = {.sin_family = AF_INET, .sin_port = htons(to.port), .sin_addr = {htonl(to.host)}};
        return {address, sizeof v4};
    }
    auto& v6 = reinterpret_cast<sockaddr_in6&>(address);
    v6.sin6_family = AF_INET6;
    v6.sin6_port = htons(to.port);
    v6.sin6_addr.s6_addr[10] = v6.sin6_addr.s6_addr[11] = 0xFF;
    const std::uint32_t host = htonl(to.host);
    std::memcpy(v6.sin6_addr.s6_addr + 12, &host, sizeof host);
    return {address, sizeof v6};
}

}  // namespace

struct Relay::State {
    State(Bytes ticketKey, int socket, int family) : rooms(std::move(ticketKey)), socket(socket), family(family) {}

    void Serve() {
        double tendAt = 0;
        const Rooms::Send send = [this](Address to, ByteSpan datagram) {
            const auto [address, length] = SocketAddressOf(to, family);
            sendto(socket, datagram.data(), datagram.size(), MSG_DONTWAIT, reinterpret_cast<const sockaddr*>(&address),
                   length);
        };
        std::uint8_t buffer[kLargestDatagram + 1];
        while (!stopping) {
            pollfd waiting{.fd = socket, .events = POLLIN};
            poll(&waiting, 1, kPollMilliseconds);
            for (int i = 0; i < 256; ++i) {
                sockaddr_storage from{};
                socklen_t length = sizeof from;
                const ssize_t size =
                    recvfrom(socket, buffer, sizeof buffer, MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&from), &length);
                if (size < 0) break;
                const std::optional<Address> sender = SenderOf(from);
                if (!sender) {
                    rooms.CountDropped();
                    continue;
                }
                rooms.Take(*sender, {buffer, static_cast<std::size_t>(size)}, SteadyNow(), std::time(nullptr), send);
            }
            if (const double now = SteadyNow(); now >= tendAt) {
                rooms.Tend(now);
                tendAt = now + kTendSeconds;
            }
        }
    }

    Rooms rooms;
    int socket;
    int family;
    std::atomic<bool> stopping = false;
    std::thread thread;
};

Relay::Relay(Bytes ticketKey, const std::string& address, int port) {
    sockaddr_storage bound{};
    socklen_t length = 0;
    auto& v4 = reinterpret_cast<sockaddr_in&>(bound);
    auto& v6 = reinterpret_cast<sockaddr_in6&>(bound);
    const auto wanted = htons(static_cast<std::uint16_t>(port));
    if (inet_pton(AF_INET, address.c_str(), &v4.sin_addr) == 1) {
        v4.sin_family = AF_INET;
        v4.sin_port = wanted;
        length = sizeof v4;
    } else if (inet_pton(AF_INET6, address.c_str(), &v6.sin6_addr) == 1) {
        v6.sin6_family = AF_INET6;
        v6.sin6_port = wanted;
        length = sizeof v6;
    }
    const int socket = length ? ::socket(bound.ss_family, SOCK_DGRAM | SOCK_CLOEXEC, 0) : -1;
    const int both = 0;
    if (socket >= 0 && bound.ss_family == AF_INET6) setsockopt(socket, IPPROTO_IPV6, IPV6_V6ONLY, &both, sizeof both);
    if (socket < 0 || port < 0 || port > 65535 || bind(socket, reinterpret_cast<sockaddr*>(&bound), length) != 0 ||
        getsockname(socket, reinterpret_cast<sockaddr*>(&bound), &length) != 0) {
        if (socket >= 0) close(socket);
        throw std::runtime_error("The relay's address or port cannot be used");
    }
    port_ = ntohs(bound.ss_family == AF_INET ? v4.sin_port : v6.sin6_port);
    state_ = std::make_unique<State>(std::move(ticketKey), socket, bound.ss_family);
    state_->thread = std::thread([state = state_.get()] { state->Serve(); });
}

Relay::~Relay() {
    state_->stopping = true;
    state_->thread.join();
    close(state_->socket);
}

const Counters& Relay::Count() const {
    return state_->rooms.Count();
}

}  // namespace gloam::relay
