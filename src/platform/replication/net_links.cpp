/*
 * Moves a connection library's datagrams between loopback sockets, one per link, and a single UDP
 * socket on the network, sealing them on the way out and opening them on the way in. What arrives
 * is sorted by sender: the relay's datagrams are checked and unwrapped first, then join the
 * straight ones in TakePayload, which picks a handler by the first byte. A host finds links by
 * route, while a guest has one link that stays unusable until a welcome sets chosen_. Receive,
 * Send and Tend have to be called again and again, since retries and timeouts advance in Tend. The
 * members have no lock: the one other thread, a name lookup, touches nothing but its Lookup.
 */
#include "platform/replication/net_links.h"

#include <sodium.h>

#include <cmath>
#include <mutex>
#include <thread>

#include "platform/common/format.h"
#include "platform/common/log.h"

namespace gloam {
namespace {

// The first byte of a datagram between peers. For sealed ones the same byte is also handed to Seal
// and Open as the header, so both ends have to agree on its value.
enum class Kind : uint8_t { hello = 0xD0, cookie = 0xD1, sealed = 0xD2, punch = 0xD3, welcome = 0xD4 };

// Has to differ from the values of Kind: TakePayload looks for it in the default case of its
// switch.
constexpr uint8_t kRoomQueryMark = 0xFF;
// A hello is as long as the longest answer to it, so that a forged sender gains nothing by sending one.
constexpr size_t kHelloBytes = 128;
// Cookie() cuts the 32 bytes of crypto_auth down to this many, and TakeHello compares no more than
// these.
constexpr size_t kCookieBytes = 16;
// A hello is the kind byte, the guest's public key, the cookie, and zeros up to kHelloBytes.
constexpr size_t kCookieAt = 1 + kSessionPublicKeyBytes;
constexpr size_t kWelcomeBytes = 1 + kLinkSaltBytes + kSaltTagBytes;
// The length of a cookie's period. A cookie counts in its own period and the next, so it lasts 10
// to 20 seconds: one made at 10 s or at 19 s is good until 30 s.
constexpr double kCookieSeconds = 10;
constexpr double kHelloSeconds = 0.25;
// A guest that has heard nothing straight from the host in this time tries the relay as well.
constexpr double kDirectSeconds = 3;
constexpr double kPunchSeconds = 5;
constexpr double kPunchEverySeconds = 0.1;
constexpr size_t kMostPunches = 16;
constexpr double kRelayRetrySeconds = 1;
// The guest's first nine refusals each lead to another try a second later; the tenth is final.
constexpr int kMostRelayRefusals = 10;
constexpr double kRejoinSeconds = 60;
// A host asks for a fresh ticket this long before it joins again: one given then is used at once, in its place.
constexpr double kFreshTicketSeconds = 10;
constexpr size_t kMostLinks = 32;
constexpr size_t kLinksPerAddress = 4;
// Datagrams beyond this are dropped while the guest waits for its welcome, as if lost on the way.
constexpr size_t kMostHeld = 64;
// Bounds the work of one Receive, and of one link in Send, so that a flood cannot hold up the
// caller. The rest stays in the socket for the next call.
constexpr int kMostPerCall = 512;

// ENet keeps the IPv4 address in network byte order but the port in the machine's own, so just the
// first is turned round.
ENetAddress FromRelay(relay::Address address) {
    return {ENET_HOST_TO_NET_32(address.host), address.port};
}

// Whether what came from the relay's address ends with the cookie that only the relay and this peer know.
bool BearsCookie(ByteReader& in, const Bytes& cookie) {
    // Reads from where the reader stands, so the fields before the cookie have to be read first.
    const ByteSpan borne = in.ReadRaw(relay::kCookieBytes);
    // The size check keeps out everything that comes before this peer has a cookie, when the
    // stored one is empty.
    return cookie.size() == relay::kCookieBytes && sodium_memcmp(borne.data(), cookie.data(), cookie.size()) == 0;
}

}  // namespace

// Shared by TendRelay and the thread that looks the name up. The shared_ptr on each side keeps it
// alive if the links are destroyed, or another lookup begins, while the thread still runs.
struct NetLinks::Lookup {
    std::mutex mutex;
    bool done = false;
    std::optional<ENetAddress> address;
};

// Compares just the half that the route uses. LinkOn and the search in offers_ rely on this to
// find the same path again.
bool NetLinks::Route::operator==(const Route& other) const {
    return relayed == other.relayed && (relayed ? id == other.id : SameAddress(address, other.address));
}

NetLinks::NetLinks(const NetSettings& settings, std::unique_ptr<UdpSocket> socket)
    : settings_(settings), socket_(std::move(socket)) {}

// Tries firstPort and those after it, kPortCount in all, and keeps the first that binds. The keys
// are held by pointer, so they have to outlive the links.
std::unique_ptr<NetLinks> NetLinks::ForHost(const NetSettings& settings, const RoomKeys& keys, Responder responder) {
    for (int offset = 0; offset < NetSettings::kPortCount; ++offset) {
        std::unique_ptr<UdpSocket> socket;
        try {
            socket = std::make_unique<UdpSocket>(settings.loopbackOnly, settings.firstPort + offset);
        } catch (const std::exception&) {
            continue;
        }
        std::unique_ptr<NetLinks> links(new NetLinks(settings, std::move(socket)));
        links->roomKeys_ = &keys;
        links->responder_ = std::move(responder);
        links->cookieKey_.resize(crypto_auth_KEYBYTES);
        // Drawn anew for each host, so a cookie made under another host's key proves nothing here.
        randombytes_buf(links->cookieKey_.data(), links->cookieKey_.size());
        return links;
    }
    throw std::runtime_error(Format("No free UDP port from {0} on", settings.firstPort));
}

std::unique_ptr<NetLinks> NetLinks::ForGuest(const NetSettings& settings, const NetRoom& room,
                                             const ENetAddress& address) {
    std::unique_ptr<NetLinks> links(new NetLinks(settings, std::make_unique<UdpSocket>(settings.loopbackOnly)));
    links->isGuest_ = true;
    links->nearby_ = room.local;
    std::tie(links->guestPublic_, links->guestSecret_) = NewGuestKeys();
    std::optional<SessionKeys> keys = GuestSessionKeys(links->guestPublic_, links->guestSecret_, room.publicKey);
    if (!keys) throw std::runtime_error("the room's key is not one");
    links->agreed_ = std::move(*keys);
    // The guest's one link stays for as long as the object does: Forget and the timeout in Tend
    // pass guests by. That is why the guest's methods use links_.front() without a check. Its
    // route is provisional until TakeWelcome sets it.
    auto link = std::make_unique<Link>();
    link->route = {.address = address};
    links->links_.push_back(std::move(link));
    links->hostAddresses_ = {address};
    // A listed room that answers on the local network too is tried there as well; whichever way the host welcomes
    // the guest first is kept.
    const std::optional<ENetAddress> nearby = ParseAddress(room.localAddress, room.localPort);
    // A hello goes to each of these addresses in turn, so one listed twice would get it twice. A
    // socket bound to loopback cannot reach an address elsewhere.
    if (nearby && !SameAddress(*nearby, address) && (!settings.loopbackOnly || IsLoopback(*nearby))) {
        links->hostAddresses_.push_back(*nearby);
        links->nearbyAddress_ = nearby;
    }
    // TendGuest measures from here how long the straight paths have had before it tries the relay.
    links->startedAt_ = NetNow();
    return links;
}

NetLinks::~NetLinks() {
    // Sent while the socket and the relay's key still exist. It goes out once, and nothing waits
    // for an answer.
    if (relayState_ == RelayState::joined) socket_->Send(relay_, ToRelay(relay::Kind::leave, relay::kHostId, {}));
    for (Bytes* secret : {&guestSecret_, &agreed_.receive, &agreed_.transmit}) {
        sodium_memzero(secret->data(), secret->size());
    }
}

std::optional<uint16_t> NetLinks::PublicPort() const {
    if (!publicAddress_) return std::nullopt;
    return publicAddress_->port;
}

// Starts joining over with a new ticket. The cookie and nonce are replaced, since a cookie belongs
// to the nonce it came back with, but the relay's key and both number counts stay, so deliveries
// under the old key are still heard meanwhile. An endpoint that cannot be read changes nothing.
void NetLinks::UseRelay(const std::string& endpoint, Bytes ticket) {
    const size_t colon = endpoint.rfind(':');
    const std::optional<int> port = colon == std::string::npos ? std::nullopt : ParseInt(endpoint.substr(colon + 1));
    if (!port || *port <= 0 || *port > UINT16_MAX || ticket.size() > relay::kLongestTicket) {
        return Log::Warning("The relay's address {0} is not one", endpoint);
    }
    const std::string host = endpoint.substr(0, colon);
    ticket_ = std::move(ticket);
    relayCookie_.clear();
    relayNonce_.resize(relay::kNonceBytes);
    randombytes_buf(relayNonce_.data(), relayNonce_.size());
    // Zero makes the join due at the next TendRelay, or as soon as the name is found.
    relayAt_ = 0;
    if (const std::optional<ENetAddress> address = ParseAddress(host, static_cast<uint16_t>(*port))) {
        relay_ = *address;
        relayState_ = RelayState::joining;
        return;
    }
    // Looking a name up can take seconds, which the frame cannot wait.
    lookup_ = std::make_shared<Lookup>();
    relayState_ = RelayState::resolving;
    // The thread takes copies and no pointer to this object, which may be gone before it ends. It
    // locks after the slow lookup, so TendRelay waits at most for two assignments.
    std::thread([lookup = lookup_, host, port = static_cast<uint16_t>(*port)] {
        ENetAddress address{.host = 0, .port = port};
        const bool found = enet_address_set_host(&address, host.c_str()) == 0;
        const std::lock_guard lock(lookup->mutex);
        lookup->done = true;
        if (found) lookup->address = address;
    }).detach();
}

bool NetLinks::WantsTicket() const {
    if (relayState_ == RelayState::refused) return true;
    // For a host that joined at 100 s, rejoinAt_ is 160 s and this turns true at 150 s.
    return !isGuest_ && relayState_ == RelayState::joined && NetNow() >= rejoinAt_ - kFreshTicketSeconds;
}

bool NetLinks::SpeaksForPeer(const ENetAddress& from) {
    if (LinkAt(from)) return true;
    ++dropped_.strangers;
    return false;
}

// This is the loopback address of the link's own socket, not the host's address on the network:
// what the library sends there is what Send picks up.
ENetAddress NetLinks::HostLinkAddress() const {
    if (!isGuest_ || links_.empty()) throw std::logic_error("Only a guest has a link to the host");
    return links_.front()->socket.Address();
}

// Relies on the order of RelayState: joining, joined and refused all come after resolving and have
// a known address.
bool NetLinks::IsRelay(const ENetAddress& address) const {
    // While its name is looked up again for a new ticket, the relay is still where it was.
    const bool known = relayState_ >= RelayState::joining || (relayState_ == RelayState::resolving && relay_.port != 0);
    return known && SameAddress(address, relay_);
}

void NetLinks::Receive() {
    for (int i = 0; i < kMostPerCall; ++i) {
        const std::optional<UdpSocket::Datagram> datagram = socket_->Receive();
        if (!datagram) break;
        bytesReceived_ += datagram->data.size();
        Take(datagram->address, datagram->data);
    }
}

void NetLinks::Take(const ENetAddress& from, ByteSpan datagram) {
    // Has to come first: the relay's datagrams start with a relay::Kind, not a Kind, and a guest
    // would otherwise count them as a stranger's.
    if (IsRelay(from)) return TakeFromRelay(datagram);
    const bool fromHost =
        std::ranges::any_of(hostAddresses_, [&](const auto& host) { return SameAddress(host, from); });
    // A guest listens to the host's known addresses alone. A host cannot know its guests
    // beforehand, so it lets strangers through to the cookie exchange.
    if (isGuest_ && !fromHost) return void(++dropped_.strangers);
    TakePayload({.address = from}, datagram);
}

void NetLinks::TakeFromRelay(ByteSpan datagram) {
    if (datagram.empty()) return void(++dropped_.malformed);
    // What is accepted returns from inside the switch. A break, or a DataError from a read, falls
    // through to the malformed count at the end.
    try {
        ByteReader in(datagram.subspan(1));
        switch (relay::Kind{datagram[0]}) {
            case relay::Kind::cookie: {
                const ByteSpan cookie = in.ReadRaw(relay::kCookieBytes);
                // Else whoever sends from the relay's address could choose the cookie that its word is checked by.
                const ByteSpan nonce = in.ReadRaw(relay::kNonceBytes);
                if (relayNonce_.empty() || sodium_memcmp(nonce.data(), relayNonce_.data(), relay::kNonceBytes) != 0) {
                    break;
                }
                relayCookie_.assign(cookie.begin(), cookie.end());
                // Sends the next join, now with the cookie, at the next TendRelay instead of after
                // the retry delay.
                relayAt_ = 0;
                return;
            }
            case relay::Kind::joined: {
                // Read before the cookie, which follows these fields in the datagram.
                const relay::Joined joined = relay::ReadJoined(in);
                if (!BearsCookie(in, relayCookie_)) break;
                publicAddress_ = joined.own;
                // A key that is new to this peer (a member that the relay forgot, or one that started again at the
                // same address) counts only what the relay gives from now on; under a key it has, nothing changes,
                // since what was given before the answer may still be on its way.
                if (joined.key != relayKey_) {
                    relayNumbers_ = {};
                    if (joined.delivered > 0) relayNumbers_.Remember(joined.delivered);
                }
                relayKey_ = joined.key;
                // The numbers this peer sends must not go back. With 40 sent here and 37 known to
                // the relay, the next is 41; a peer that started again at 0 goes on with 38.
                relayNumber_ = std::max(relayNumber_, joined.number);
                const ENetAddress host = FromRelay(joined.host);
                // The guest learns where the relay sees the host and says hello there too. The
                // same answer can come more than once, so a known address is not added again.
                if (isGuest_ && joined.id != relay::kHostId &&
                    std::ranges::none_of(hostAddresses_, [&](const auto& known) { return SameAddress(known, host); })) {
                    hostAddresses_.push_back(host);
                }
                // Both timers are set on the step into joined, before the state changes below. A
                // repeated answer therefore does not put off the next join.
                if (relayState_ != RelayState::joined) relayAt_ = NetNow() + relay::kStaySeconds;
                if (relayState_ != RelayState::joined) rejoinAt_ = NetNow() + kRejoinSeconds;
                relayState_ = RelayState::joined;
                return;
            }
            case relay::Kind::peerAt:
            case relay::Kind::delivered: return TakeDelivered(datagram);
            case relay::Kind::refused:
                if (!BearsCookie(in, relayCookie_)) break;
                // A guest may have come before the host has opened its room at the relay.
                if (isGuest_ && ++relayRefusals_ < kMostRelayRefusals) {
                    relayAt_ = NetNow() + kRelayRetrySeconds;
                    return;
                }
                Log::Warning("The relay refused its ticket");
                relayState_ = RelayState::refused;
                return;
            default: break;
        }
    } catch (const DataError&) {
    }
    ++dropped_.malformed;
}

// Only what the relay numbered and tagged with this member's key, and has not given before, is heard: whoever merely
// sends from the relay's address reaches neither the hellos nor the links, and spends none of the room's bytes on
// answers.
void NetLinks::TakeDelivered(ByteSpan datagram) {
    const std::optional<relay::Opened> opened = relay::OpenTagged(datagram, relayKey_);
    if (!opened || !relayNumbers_.IsFresh(opened->number)) return void(++dropped_.unsealed);
    // Remembered after the tag and the freshness check, so a forged number cannot use up one that
    // the relay has yet to send.
    relayNumbers_.Remember(opened->number);
    if (opened->kind == relay::Kind::delivered) {
        // A guest talks with the host alone, so what the relay passes on from another member is
        // turned away.
        if (isGuest_ && opened->id != relay::kHostId) return void(++dropped_.malformed);
        return TakePayload({.relayed = true, .id = opened->id}, opened->payload);
    }
    if (isGuest_ || opened->payload.size() != relay::kAddressBytes) return void(++dropped_.malformed);
    ByteReader in(opened->payload);
    // Punches are appended with the same lifetime, so the front one is the oldest and closest to
    // its end.
    if (punches_.size() >= kMostPunches) punches_.erase(punches_.begin());
    punches_.push_back({FromRelay(relay::ReadAddress(in)), NetNow() + kPunchSeconds});
}

// Handles straight and relayed datagrams alike, with the route saying where an answer goes. A kind
// meant for the other role breaks out and counts as malformed; a punch that is of no use is
// ignored without being counted.
void NetLinks::TakePayload(const Route& route, ByteSpan datagram) {
    if (datagram.empty()) return void(++dropped_.malformed);
    switch (Kind{datagram[0]}) {
        case Kind::hello:
            if (isGuest_) break;
            return TakeHello(route, datagram);
        case Kind::cookie:
            if (!isGuest_) break;
            return TakeCookie(route, datagram);
        case Kind::welcome:
            if (!isGuest_) break;
            return TakeWelcome(route, datagram);
        case Kind::sealed: return TakeSealed(route, datagram);
        case Kind::punch:
            if (!isGuest_ || route.relayed) return;
            // Shows that the host's datagrams get through on a straight path, which gives that
            // path longer before TendGuest turns to the relay.
            heardDirectly_ = true;
            heardAt_ = NetNow();
            return;
        default:
            if (datagram[0] != kRoomQueryMark || isGuest_ || route.relayed || !responder_) break;
            // No answer from the responder counts the datagram as malformed; an empty one accepts
            // it in silence.
            if (const std::optional<Bytes> answer = responder_(datagram)) {
                if (!answer->empty()) SendOn(route, *answer);
                return;
            }
            break;
    }
    ++dropped_.malformed;
}

// Binds the route, the guest's key and the period under the host's secret, so the host can check a
// cookie by making it again and has nothing to store. A relayed route is told apart by its id, and
// its address is written as zeros to keep the layout fixed.
Bytes NetLinks::Cookie(const Route& route, ByteSpan guestKey, int64_t period) const {
    ByteWriter message;
    message.Write(static_cast<uint8_t>(route.relayed));
    message.Write(route.relayed ? uint32_t{0} : route.address.host);
    message.Write(route.relayed ? uint16_t{0} : route.address.port);
    message.Write(route.id);
    message.WriteRaw(guestKey);
    message.Write(period);
    uint8_t mac[crypto_auth_BYTES];
    crypto_auth(mac, message.Data().data(), message.Data().size(), cookieKey_.data());
    return {mac, mac + kCookieBytes};
}

// A hello without the cookie for its sender's address gets the cookie, and nothing is kept; with it, the link.
void NetLinks::TakeHello(const Route& route, ByteSpan datagram) {
    // Also guards the two subspans below, which reach into the datagram without checks of their
    // own.
    if (datagram.size() < kHelloBytes) return void(++dropped_.malformed);
    const ByteSpan guestKey = datagram.subspan(1, kSessionPublicKeyBytes);
    const ByteSpan cookie = datagram.subspan(kCookieAt, kCookieBytes);
    Link* const known = LinkOn(route);
    // The guest says hello until it is welcomed: the welcome may have been lost.
    if (known && std::ranges::equal(known->guestKey, guestKey)) return SendOn(route, known->welcome);

    // At 47 s the period is 4, and cookies of periods 4 and 3 pass, which is to say those made
    // from 30 s on.
    const auto period = static_cast<int64_t>(std::floor(NetNow() / kCookieSeconds));
    const bool proved = std::ranges::any_of(std::array{period, period - 1}, [&](int64_t made) {
        return sodium_memcmp(Cookie(route, guestKey, made).data(), cookie.data(), kCookieBytes) == 0;
    });
    if (!proved) {
        Bytes answer{static_cast<uint8_t>(Kind::cookie)};
        const Bytes fresh = Cookie(route, guestKey, period);
        answer.insert(answer.end(), fresh.begin(), fresh.end());
        return SendOn(route, answer);
    }
    // Key agreement is costly, so it waits until the cookie has shown that the sender receives at
    // this route.
    std::optional<SessionKeys> keys = roomKeys_->AgreeWith(guestKey);
    if (!keys) return void(++dropped_.strangers);
    // The same route with another key is a guest that started over. Its old link has to go, or
    // LinkOn would go on finding that one first.
    if (known) std::erase_if(links_, [&](const auto& link) { return link.get() == known; });
    // Straight links are grouped by address without the port, since one machine can send from many
    // ports. Relayed links form a single group, bounded by kMostLinks.
    const auto sameAddress = [&](const std::unique_ptr<Link>& link) {
        return link->route.relayed == route.relayed &&
               (route.relayed || link->route.address.host == route.address.host);
    };
    const size_t sameAddressLimit = route.relayed ? kMostLinks : kLinksPerAddress;
    const bool addressFull = static_cast<size_t>(std::ranges::count_if(links_, sameAddress)) >= sameAddressLimit;
    if (addressFull || links_.size() >= kMostLinks) {
        // A link that has opened nothing since its hello carries no connection yet: the oldest such gives up its
        // place, so that senders who answer the cookie and go no further keep no guest out.
        const auto idle = std::ranges::find_if(
            links_, [&](const auto& link) { return !link->opened && (!addressFull || sameAddress(link)); });
        if (idle == links_.end()) return void(++dropped_.strangers);
        // New links go to the back, so the first idle one found is the oldest. When the address is
        // full it has to be one of that address's own: with four links there, three of them
        // opened, the fourth gives way.
        links_.erase(idle);
    }
    Bytes salt(kLinkSaltBytes);
    randombytes_buf(salt.data(), salt.size());
    auto link = std::make_unique<Link>();
    link->seal.emplace(LinkKeys(*keys, salt));
    link->route = route;
    link->guestKey.assign(guestKey.begin(), guestKey.end());
    link->heard = NetNow();
    link->confirmed = true;
    link->welcome = {static_cast<uint8_t>(Kind::welcome)};
    // The tag covers whether the path is relayed, so a welcome made for one kind of path does not
    // pass on the other. The guest checks it with its receive key, the counterpart of transmit
    // here.
    const Bytes tag = SaltTag(keys->transmit, salt, route.relayed);
    link->welcome.insert(link->welcome.end(), salt.begin(), salt.end());
    link->welcome.insert(link->welcome.end(), tag.begin(), tag.end());
    // The agreed keys can be wiped now, since both the seal and the tag have been made from them.
    sodium_memzero(keys->receive.data(), keys->receive.size());
    sodium_memzero(keys->transmit.data(), keys->transmit.size());
    SendOn(route, link->welcome);
    links_.push_back(std::move(link));
}

// Anyone who can send from the host's address can answer with a cookie, so a cookie chooses no path: the guest says
// hello with it on that path, and waits for the welcome.
void NetLinks::TakeCookie(const Route& route, ByteSpan datagram) {
    if (datagram.size() != 1 + kCookieBytes) return void(++dropped_.malformed);
    if (links_.front()->confirmed) return;
    if (!route.relayed) heardDirectly_ = true;
    heardAt_ = NetNow();
    auto offer = std::ranges::find(offers_, route, &Offer::route);
    const bool first = offer == offers_.end();
    if (first) offer = offers_.insert(offers_.end(), {.route = route});
    offer->cookie.assign(datagram.begin() + 1, datagram.end());
    // Just the first cookie of a route is answered at once. Later ones replace it and wait for
    // TendGuest's timer, so a stream of cookies cannot draw a hello for each.
    if (first) SendHello(route);
}

void NetLinks::TakeWelcome(const Route& route, ByteSpan datagram) {
    Link& link = *links_.front();
    if (link.confirmed) return;
    if (datagram.size() != kWelcomeBytes) return void(++dropped_.malformed);
    const ByteSpan salt = datagram.subspan(1, kLinkSaltBytes);
    const Bytes tag = SaltTag(agreed_.receive, salt, route.relayed);
    // Checked before anything changes, so a false welcome leaves the guest waiting for the real
    // one.
    if (sodium_memcmp(tag.data(), datagram.data() + 1 + kLinkSaltBytes, kSaltTagBytes) != 0) {
        return void(++dropped_.unsealed);
    }
    if (!route.relayed) heardDirectly_ = true;
    heardAt_ = NetNow();
    chosen_ = route;
    link.route = route;
    link.seal.emplace(LinkKeys(agreed_, salt));
    link.confirmed = true;
    const uint8_t header[] = {static_cast<uint8_t>(Kind::sealed)};
    // What the library sent before the welcome goes out here in its order, ahead of whatever Send
    // reads later. The seal has to be in place by now.
    for (; !link.held.empty(); link.held.pop_front()) SendOn(route, link.seal->Seal(header, link.held.front()));
}

void NetLinks::TakeSealed(const Route& route, ByteSpan datagram) {
    Link* const link = LinkOn(route);
    // A guest without a chosen route has no link here, so sealed datagrams that overtake the
    // welcome are dropped.
    if (!link || !link->seal) return void(++dropped_.strangers);
    const std::optional<Bytes> plain = link->seal->Open(datagram.first(1), datagram.subspan(1));
    if (!plain) return void(++dropped_.unsealed);
    // Keeps a host's link from timing out in Tend. It comes after Open, so datagrams that fail to
    // open do not prolong a link.
    link->heard = heardAt_ = NetNow();
    link->confirmed = true;
    link->opened = true;
    // Sent from the link's own loopback socket, so the library sees that address as the peer and
    // answers to it.
    link->socket.Send(library_, *plain);
}

void NetLinks::Send() {
    const uint8_t header[] = {static_cast<uint8_t>(Kind::sealed)};
    for (const auto& link : links_) {
        for (int i = 0; i < kMostPerCall; ++i) {
            const std::optional<UdpSocket::Datagram> datagram = link->socket.Receive();
            if (!datagram) break;
            // Other processes on this machine can send to the loopback socket too, and their
            // datagrams must not go out sealed as the library's.
            if (!SameAddress(datagram->address, library_)) {
                ++dropped_.strangers;
                continue;
            }
            if (isGuest_ && !chosen_) {
                if (link->held.size() < kMostHeld) link->held.push_back(datagram->data);
                continue;
            }
            // The seal is there by now: TakeHello makes a host's link with one, and a guest gets
            // here after TakeWelcome has set it.
            SendOn(link->route, link->seal->Seal(header, datagram->data));
        }
    }
}

void NetLinks::SendOn(const Route& route, ByteSpan datagram) {
    if (route.relayed) {
        // Wrapped first, so that bytesSent_ counts what the relay path adds as well.
        const Bytes wrapped = ToRelay(relay::Kind::data, route.id, datagram);
        bytesSent_ += wrapped.size();
        ++datagramsSent_;
        return socket_->Send(relay_, wrapped);
    }
    bytesSent_ += datagram.size();
    ++datagramsSent_;
    socket_->Send(route.address, datagram);
}

Bytes NetLinks::ToRelay(relay::Kind kind, uint16_t id, ByteSpan payload) {
    // Each call uses up a number, the first being 1, so its result is for one sending. The tag
    // needs relayKey_, which comes with the relay's joined answer.
    return relay::Tagged(kind, id, ++relayNumber_, payload, relayKey_);
}

void NetLinks::SendHello(const Route& route) {
    Bytes hello(kHelloBytes);
    hello[0] = static_cast<uint8_t>(Kind::hello);
    std::ranges::copy(guestPublic_, hello.begin() + 1);
    const auto offer = std::ranges::find(offers_, route, &Offer::route);
    // Without a cookie for this route its place stays zero, and the host answers with one.
    if (offer != offers_.end()) std::ranges::copy(offer->cookie, hello.begin() + kCookieAt);
    SendOn(route, hello);
}

void NetLinks::Tend() {
    const double now = NetNow();
    // Comes before the guest's part, which reads relayState_ to decide whether the relay can carry
    // a hello.
    TendRelay(now);
    if (isGuest_) return TendGuest(now);
    if (now >= punchAt_) {
        punchAt_ = now + kPunchEverySeconds;
        std::erase_if(punches_, [now](const Punch& punch) { return now > punch.until; });
        // A datagram towards the guest makes many routers let the guest's own datagrams in. Each
        // address gets about ten a second for five seconds.
        for (const Punch& punch : punches_) SendOn({.address = punch.to}, Bytes{static_cast<uint8_t>(Kind::punch)});
    }
    // A guest that proved its address and then fell silent holds no place for long.
    std::erase_if(links_, [&](const auto& link) { return now - link->heard > settings_.timeoutSeconds + 1; });
}

void NetLinks::TendGuest(double now) {
    if (links_.front()->confirmed || now < helloAt_) return;
    helloAt_ = now + kHelloSeconds;
    for (const ENetAddress& host : hostAddresses_) SendHello({.address = host});
    // A guest that started at 100 s turns to the relay at 103 s if it heard nothing straight, or
    // at 106 s if it did. Hellos on the straight paths go on beside it, and the first valid
    // welcome decides.
    const bool directFailed = now - startedAt_ >= (heardDirectly_ ? 2 : 1) * kDirectSeconds;
    if (directFailed && relayState_ == RelayState::joined) SendHello({.relayed = true, .id = relay::kHostId});
}

void NetLinks::TendRelay(double now) {
    if (relayState_ == RelayState::resolving) {
        const std::lock_guard lock(lookup_->mutex);
        if (!lookup_->done) return;
        // A failed lookup ends in none, where nothing is retried until UseRelay is called again.
        relayState_ = lookup_->address ? RelayState::joining : RelayState::none;
        if (lookup_->address) relay_ = *lookup_->address;
        if (!lookup_->address) Log::Warning("The relay's host cannot be found");
    }
    if (now < relayAt_) return;
    if (relayState_ == RelayState::joining) {
        // Checked here and not in UseRelay, since a looked-up address is known no sooner.
        if (settings_.loopbackOnly && !IsLoopback(relay_)) {
            relayState_ = RelayState::none;
            return Log::Warning("Only this machine can be reached, and the relay is elsewhere");
        }
        relayAt_ = now + kRelayRetrySeconds;
        // The first join has no cookie yet; the relay's answer brings one, and the next join bears
        // it.
        const Bytes join = relay::Join(relayCookie_, ticket_, relayNonce_);
        bytesSent_ += join.size();
        socket_->Send(relay_, join);
    } else if (relayState_ == RelayState::joined && !isGuest_ && now >= rejoinAt_) {
        // A relay that started again since knows the room no more; a ticket that has run out asks for another.
        relayState_ = RelayState::joining;
        // The join goes out at the next call, with whatever ticket is then current. The old key
        // stays in use until the answer, so relayed links carry on.
        relayAt_ = 0;
    } else if (relayState_ == RelayState::joined) {
        relayAt_ = now + relay::kStaySeconds;
        const Bytes stay = ToRelay(relay::Kind::stay, relay::kHostId, {});
        bytesSent_ += stay.size();
        socket_->Send(relay_, stay);
    }
}

void NetLinks::Forget(const ENetAddress& linkAddress) {
    // A guest keeps its link even after the library closes the connection, since links_.front()
    // has to stay valid.
    if (isGuest_) return;
    std::erase_if(links_, [&](const auto& link) { return SameAddress(link->socket.Address(), linkAddress); });
}

// Finds a link from the network's side, by route; LinkAt does so from the library's side, by
// loopback address.
NetLinks::Link* NetLinks::LinkOn(const Route& route) {
    if (isGuest_) return chosen_ && *chosen_ == route ? links_.front().get() : nullptr;
    const auto found = std::ranges::find_if(links_, [&](const auto& link) { return link->route == route; });
    return found == links_.end() ? nullptr : found->get();
}

const NetLinks::Link* NetLinks::LinkAt(const ENetAddress& linkAddress) const {
    const auto found = std::ranges::find_if(
        links_, [&](const auto& link) { return SameAddress(link->socket.Address(), linkAddress); });
    return found == links_.end() ? nullptr : found->get();
}

NetPath NetLinks::PathOf(const ENetAddress& linkAddress) const {
    const Link* const link = LinkAt(linkAddress);
    // Before the welcome a guest's route is no more than its first guess, so it says nothing about
    // the path.
    if (!link || (isGuest_ && !chosen_)) return NetPath::none;
    // Has to come before the test for nearby, because a relayed route leaves its address unset.
    if (link->route.relayed) return NetPath::relayed;
    // A host learns it from where the guest's datagrams come: no router of the internet carries a private address.
    const bool nearby = isGuest_ ? nearby_ || (nearbyAddress_ && SameAddress(link->route.address, *nearbyAddress_))
                                 : IsPrivate(link->route.address);
    return nearby ? NetPath::local : NetPath::direct;
}

}  // namespace gloam
