#include "platform/replication/net_links.h"

#include <gmock/gmock.h>

#include <thread>

#include "platform/common/format.h"
#include "platform/replication/net_codec.h"
#include "platform/replication/net_transport.h"
#include "platform/services/relay.h"
#include "platform/services/relay_ticket.h"
#include "support/fuzz.h"
#include "support/world_test.h"

namespace gloam {
namespace {

TEST(DatagramSealTest, OpensEachSealedDatagramOnceAndNothingElse) {
    const RoomKeys room;
    const auto [guestPublic, guestSecret] = NewGuestKeys();
    DatagramSeal guest(*GuestSessionKeys(guestPublic, guestSecret, room.PublicKey()));
    DatagramSeal host(*room.AgreeWith(guestPublic));
    const Bytes header{0xD2};
    const Bytes plain{'h', 'e', 'l', 'l', 'o'};

    std::vector<Bytes> sealed;
    for (int i = 0; i < 100; ++i) sealed.push_back(guest.Seal(header, plain));
    EXPECT_EQ(sealed[0].size(), header.size() + plain.size() + DatagramSeal::kOverhead);
    EXPECT_EQ(std::search(sealed[0].begin(), sealed[0].end(), plain.begin(), plain.end()), sealed[0].end());
    const auto open = [&](const Bytes& datagram) { return host.Open(header, ByteSpan(datagram).subspan(1)); };

    // Out of order within the window, each once.
    for (const int i : {1, 0, 3, 2, 40}) EXPECT_EQ(open(sealed[i]), plain) << i;
    for (const int i : {1, 0, 40}) EXPECT_FALSE(open(sealed[i])) << "a repeat of " << i;
    EXPECT_EQ(open(sealed[99]), plain);
    EXPECT_FALSE(open(sealed[20])) << "too old to tell from a repeat";

    Bytes flipped = sealed[50], cut = sealed[51], renumbered = sealed[52];
    flipped.back() ^= 1;
    cut.resize(cut.size() - 1);
    renumbered[1] ^= 1;
    for (const Bytes& bad : {flipped, cut, renumbered, Bytes{0xD2, 1, 2}, guest.Seal(Bytes{0xD3}, plain)}) {
        EXPECT_FALSE(open(bad));
    }
    EXPECT_FALSE(guest.Open(header, ByteSpan(sealed[60]).subspan(1))) << "a peer's own datagrams do not open for it";
    EXPECT_EQ(open(sealed[51]), plain) << "a forgery spends nothing of the honest datagram's place";

    // A host that makes a link again from the same hello holds the same keys: it must not seal under the numbers,
    // and so the nonces, that it used before, or the two datagrams would give each other away.
    DatagramSeal again(*room.AgreeWith(guestPublic));
    DatagramSeal first(*room.AgreeWith(guestPublic));
    EXPECT_NE(again.Seal(header, plain), first.Seal(header, plain));
    DatagramSeal guestAgain(*GuestSessionKeys(guestPublic, guestSecret, room.PublicKey()));
    EXPECT_EQ(guestAgain.Open(header, ByteSpan(again.Seal(header, plain)).subspan(1)), plain);
}

// A relay of the test's own, behind two sockets of the test's, one for the host and one for guests, so that the test
// can send from its very address. It sees the host at an address where nothing answers, as behind a router that lets
// no stranger in, so that a guest has to come through it.
class OwnRelay {
    const Bytes ticketKey_ = Bytes(relay::kTicketKeyBytes, 5);

public:
    explicit OwnRelay(const ENetAddress& host) : host_(host) {}

    Bytes Ticket(bool asHost, int64_t account) const {
        return relay::SignTicket(
            {.room = "room", .host = asHost, .account = account, .expires = time(nullptr) + ticketSeconds}, ticketKey_);
    }
    // Passes on what came; `fromHost` sees each of the host's datagrams first, and keeps it from the relay if it
    // answers false.
    void Pump() {
        const relay::Rooms::Send send = [this](relay::Address to, ByteSpan datagram) { Send(to, datagram); };
        while (const auto datagram = forHost.Receive()) {
            if (!fromHost || fromHost(datagram->data))
                rooms.Take(SeenHost(), datagram->data, NetNow(), time(nullptr), send);
        }
        while (const auto datagram = forGuests.Receive()) {
            guestLinks = datagram->address;
            const relay::Address from{ENET_NET_TO_HOST_32(datagram->address.host), datagram->address.port};
            rooms.Take(from, datagram->data, NetNow(), time(nullptr), send);
        }
    }

    relay::Rooms rooms{ticketKey_};
    UdpSocket forGuests{true}, forHost{true}, nowhere{true};
    std::function<bool(ByteSpan datagram)> fromHost;
    std::optional<ENetAddress> guestLinks;
    int hostJoined = 0;
    int64_t ticketSeconds = 600;

private:
    relay::Address SeenHost() const { return {0x7F000001, nowhere.Port()}; }
    void Send(relay::Address to, ByteSpan datagram) {
        if (to != SeenHost()) return forGuests.Send({ENET_HOST_TO_NET_32(to.host), to.port}, datagram);
        hostJoined += datagram[0] == static_cast<uint8_t>(relay::Kind::joined);
        forHost.Send(host_, datagram);
    }

    ENetAddress host_;
};

// A host and a guest over real loopback sockets, with whatever the test puts between them.
class LinkTest : public WorldTest {
protected:
    LinkTest() : host(NetTransport::Listen(settings, keys, {})) {}

    NetRoom Room() const { return {.port = host->Port(), .publicKey = keys.PublicKey()}; }
    // Turns both until the condition holds, for a few seconds at most.
    bool Turn(NetTransport& guest, const std::function<bool()>& condition, double seconds = 5) {
        for (const double end = NetNow() + seconds; NetNow() < end;) {
            for (NetTransport* side : {host.get(), &guest}) {
                side->Poll();
                while (const auto arrival = side->Next()) Count(side, *arrival);
                side->Flush();
            }
            if (pump) pump();
            if (condition()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    // Strangers that answer the host's cookie and then send nothing more.
    std::vector<std::unique_ptr<NetTransport>> JoinHalfWay(int count) {
        std::vector<std::unique_ptr<NetTransport>> strangers;
        for (int i = 0; i < count; ++i) {
            strangers.push_back(NetTransport::Dial(settings, Room(), LocalAddress(true, host->Port())));
        }
        for (int i = 0; i < 30; ++i) {
            host->Poll();
            for (const auto& stranger : strangers) stranger->Links().Receive(), stranger->Links().Tend();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return strangers;
    }
    // Puts a socket between the guest and the host, which passes everything on and keeps what the guest sent. Returns
    // where the guest dials.
    ENetAddress TapBetween() {
        tap.emplace(true);
        pump = [this] {
            const ENetAddress hostAddress = LocalAddress(true, host->Port());
            while (auto datagram = tap->Receive()) {
                const bool fromHost = SameAddress(datagram->address, hostAddress);
                if (!fromHost) guestAddress = datagram->address;
                if (!fromHost) fromGuest.push_back(datagram->data);
                if (fromHost && !guestAddress) continue;
                tap->Send(fromHost ? *guestAddress : hostAddress, datagram->data);
            }
        };
        return LocalAddress(true, tap->Port());
    }
    // The host opens its room at the relay, and a guest, which can reach the host no other way, joins there.
    std::unique_ptr<NetTransport> JoinThrough(OwnRelay& relay) {
        host->Links().UseRelay(Format("127.0.0.1:{0}", relay.forHost.Port()), relay.Ticket(true, 1));
        auto guest = NetTransport::Dial(settings, Room(), LocalAddress(true, relay.nowhere.Port()));
        Turn(
            *guest, [&] { return host->Links().PublicPort().has_value(); }, 3);
        guest->Links().UseRelay(Format("127.0.0.1:{0}", relay.forGuests.Port()), relay.Ticket(false, 2));
        Turn(
            *guest, [&] { return hostConnected && guestConnected; }, 8);
        return guest;
    }
    void Count(NetTransport* side, const NetTransport::Arrival& arrival) {
        using Kind = NetTransport::Arrival::Kind;
        if (side == host.get() && arrival.kind == Kind::connected) hostConnected = true;
        if (side == host.get() && arrival.kind == Kind::message) ++hostHeard;
        if (side != host.get() && arrival.kind == Kind::message) ++guestHeard;
        if (side != host.get() && arrival.kind == Kind::connected) guestConnected = true;
        if (arrival.kind == Kind::connected) guestPeer = side == host.get() ? arrival.peer : guestPeer;
    }

    const NetSettings settings{.firstPort = NetSettings::Current().firstPort, .loopbackOnly = true};
    const RoomKeys keys;
    std::unique_ptr<NetTransport> host;
    std::function<void()> pump;
    std::optional<UdpSocket> tap;
    std::optional<ENetAddress> guestAddress;
    std::vector<Bytes> fromGuest;
    bool hostConnected = false, guestConnected = false;
    NetPeer guestPeer = NetPeer::none;
    int hostHeard = 0, guestHeard = 0;
};

// Half-open joins from strangers that never answer take nothing, and those of a few that answer every cookie but go
// no further take no place that a guest needs: the guest is in at once.
TEST_F(LinkTest, AFloodOfHalfOpenJoinsCostsTheHostNothingAndAGuestGetsInAtOnce) {
    const ENetAddress address = LocalAddress(true, host->Port());
    UdpSocket flooder(true);
    for (int i = 0; i < 64; ++i) {
        Bytes hello(128);
        hello[0] = 0xD0;
        hello[1] = static_cast<uint8_t>(i);
        flooder.Send(address, hello);
        flooder.Send(address, Bytes(48, static_cast<uint8_t>(i)));
    }
    // Every answer goes back only to the flooder, and answers it with no more than it sent.
    const std::vector<std::unique_ptr<NetTransport>> halfOpen = JoinHalfWay(3);
    size_t answered = 0;
    while (const auto answer = flooder.Receive()) {
        EXPECT_LE(answer->data.size(), 128u);
        ++answered;
    }
    EXPECT_EQ(answered, 64u);
    EXPECT_LE(host->Links().LinkCount(), halfOpen.size());
    EXPECT_FALSE(host->HasPeers());

    const double start = NetNow();
    const auto guest = NetTransport::Dial(settings, Room(), address);
    ASSERT_TRUE(Turn(*guest, [&] { return hostConnected && guestConnected; }));
    EXPECT_LT(NetNow() - start, 2);
    EXPECT_EQ(guest->PathOf(NetPeer::host), NetPath::direct);
}

// Senders that answer the cookie from the guest's own address and go no further fill that address's places, as on a
// carrier's shared address: the guest still gets in at once, taking the place of one of them.
TEST_F(LinkTest, HalfOpenJoinsFromTheGuestsAddressGiveUpTheirPlaceToIt) {
    const ENetAddress address = LocalAddress(true, host->Port());
    const std::vector<std::unique_ptr<NetTransport>> halfOpen = JoinHalfWay(4);
    ASSERT_EQ(host->Links().LinkCount(), halfOpen.size());

    const double start = NetNow();
    const auto guest = NetTransport::Dial(settings, Room(), address);
    ASSERT_TRUE(Turn(
        *guest, [&] { return hostConnected && guestConnected; }, 3));
    EXPECT_LT(NetNow() - start, 2);
    EXPECT_LE(host->Links().LinkCount(), halfOpen.size());
}

// Copies of the guest's datagrams, sent again, damaged, cut short or swollen, are dropped and counted before the
// connection library sees them, and the connection goes on.
TEST_F(LinkTest, RepeatedForgedCutAndOversizedDatagramsAreDroppedAndTheConnectionGoesOn) {
    const auto guest = NetTransport::Dial(settings, Room(), TapBetween());
    ASSERT_TRUE(Turn(*guest, [&] { return hostConnected && guestConnected; }));
    for (int i = 0; i < 20; ++i) guest->Send(NetPeer::host, NetDelivery::reliable, Bytes(30, 1));
    ASSERT_TRUE(Turn(*guest, [&] { return hostHeard == 20; }));

    const ENetAddress hostAddress = LocalAddress(true, host->Port());
    const uint64_t unsealed = host->Links().Drops().unsealed;
    std::vector<Bytes> bad;
    std::ranges::copy_if(fromGuest, std::back_inserter(bad), [](const Bytes& datagram) { return datagram[0] == 0xD2; });
    for (const Bytes& copy : std::vector(bad)) {
        Bytes flipped = copy;
        flipped[flipped.size() / 2] ^= 0x40;
        bad.push_back(flipped);
        bad.push_back(Bytes(copy.begin(), copy.end() - 3));
    }
    for (const Bytes& datagram : bad) tap->Send(hostAddress, datagram);
    tap->Send(hostAddress, Bytes(5000, 0xD2));
    for (int i = 0; i < 20; ++i) guest->Send(NetPeer::host, NetDelivery::reliable, Bytes(30, 2));
    ASSERT_TRUE(Turn(*guest, [&] { return hostHeard == 40; }));
    EXPECT_GE(host->Links().Drops().unsealed, unsealed + bad.size());
    EXPECT_TRUE(host->HasPeers() && guest->HasPeers());
    EXPECT_TRUE(Warnings().empty());
}

// Whoever recorded a guest's whole join, its hellos and all that followed, and sends it again from the guest's address
// once the guest has gone, while its cookie still holds, gets a link made for it: but the host salts each link's
// keys afresh, so not one recorded datagram opens on it, and the connection library hears nothing.
TEST_F(LinkTest, AJoinRecordedAndSentAgainOpensNothing) {
    auto guest = NetTransport::Dial(settings, Room(), TapBetween());
    ASSERT_TRUE(Turn(*guest, [&] { return hostConnected && guestConnected; }));
    for (int i = 0; i < 10; ++i) guest->Send(NetPeer::host, NetDelivery::reliable, Bytes(30, 1));
    ASSERT_TRUE(Turn(*guest, [&] { return hostHeard == 10; }));
    guest.reset();
    const auto turnHost = [&](double seconds) {
        for (const double end = NetNow() + seconds; NetNow() < end;) {
            if (pump) pump();
            host->Poll();
            while (const auto arrival = host->Next()) Count(host.get(), *arrival);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    };
    turnHost(0.5);
    ASSERT_FALSE(host->HasPeers());
    ASSERT_EQ(host->Links().LinkCount(), 0u);

    pump = {};
    hostConnected = false;
    const std::vector<Bytes> recorded = fromGuest;
    const auto sealed = std::ranges::count(recorded, 0xD2, [](const Bytes& datagram) { return datagram[0]; });
    ASSERT_GT(sealed, 2);
    const uint64_t unsealed = host->Links().Drops().unsealed;
    for (const Bytes& datagram : recorded) tap->Send(LocalAddress(true, host->Port()), datagram);
    turnHost(0.5);
    EXPECT_EQ(host->Links().Drops().unsealed - unsealed, static_cast<uint64_t>(sealed));
    EXPECT_FALSE(hostConnected);
    EXPECT_EQ(hostHeard, 10);
}

// A listed room that also answered on the local network is tried both ways, and the guest keeps the way on which the
// host itself welcomed it: a stranger that answers first, with cookies and welcomes of its own making, leads nowhere.
TEST_F(LinkTest, AGuestKeepsTheWayOnWhichTheHostItselfWelcomedIt) {
    UdpSocket poser(true);
    pump = [&] {
        while (const auto hello = poser.Receive()) {
            Bytes cookie(17, 0x11), welcome(33, 0x22);
            cookie[0] = 0xD1;
            welcome[0] = 0xD4;
            poser.Send(hello->address, hello->data[33] == 0 ? cookie : welcome);
        }
    };
    NetRoom room = Room();
    room.localAddress = "127.0.0.1";
    room.localPort = poser.Port();
    auto guest = NetTransport::Dial(settings, room, LocalAddress(true, host->Port()));
    ASSERT_TRUE(Turn(
        *guest, [&] { return hostConnected && guestConnected; }, 2));
    EXPECT_EQ(guest->PathOf(NetPeer::host), NetPath::direct);
    EXPECT_GT(guest->Links().Drops().unsealed, 0u) << "the poser's welcomes were heard, and not taken";

    // Where the directory's way leads nowhere, the way on the local network is kept, and named so.
    guest.reset();
    hostConnected = guestConnected = false;
    pump = {};
    room.localPort = host->Port();
    guest = NetTransport::Dial(settings, room, LocalAddress(true, poser.Port()));
    ASSERT_TRUE(Turn(
        *guest, [&] { return hostConnected && guestConnected; }, 2));
    EXPECT_EQ(guest->PathOf(NetPeer::host), NetPath::local);
}

// Another process of this machine can find the library's loopback port and speak to it with no link between: what
// it sends was sealed by nobody, so no connection opens for it, and a guest still gets in.
TEST_F(LinkTest, NothingReachesTheConnectionLibraryButFromALink) {
    const std::unique_ptr<ENetHost, decltype(&enet_host_destroy)> stranger(enet_host_create(nullptr, 1, 2, 0, 0),
                                                                           &enet_host_destroy);
    ASSERT_TRUE(stranger);
    const ENetAddress library = LocalAddress(true, host->LibraryPort());
    ASSERT_TRUE(enet_host_connect(stranger.get(), &library, 2, wire::kProtocol));
    bool strangerConnected = false;
    for (const double end = NetNow() + 1.5; NetNow() < end;) {
        ENetEvent event;
        while (enet_host_service(stranger.get(), &event, 0) > 0) {
            strangerConnected |= event.type == ENET_EVENT_TYPE_CONNECT;
        }
        host->Poll();
        while (const auto arrival = host->Next()) Count(host.get(), *arrival);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(strangerConnected);
    EXPECT_FALSE(hostConnected);
    EXPECT_GT(host->Links().Drops().strangers, 0u);

    const auto guest = NetTransport::Dial(settings, Room(), LocalAddress(true, host->Port()));
    ASSERT_TRUE(Turn(*guest, [&] { return hostConnected && guestConnected; }));
}

// What comes from the relay's address is the relay's word only when it ends with the cookie that the host joined
// with, or, once joined, when the key that the relay gave the host tagged it under a number that is new: a forged
// word that a guest waits somewhere aims none of the host's punches there, and neither does the relay's own word sent
// again, nor one that it gave before the host joined at that address.
TEST_F(LinkTest, OnlyTheRelaysOwnWordAimsTheHostsPunches) {
    UdpSocket relay(true), target(true);
    host->Links().UseRelay(Format("127.0.0.1:{0}", relay.Port()), Bytes(20, 1));
    const auto next = [&](UdpSocket& socket, double seconds) -> std::optional<UdpSocket::Datagram> {
        for (const double end = NetNow() + seconds; NetNow() < end;) {
            host->Poll();
            host->Flush();
            if (std::optional<UdpSocket::Datagram> datagram = socket.Receive()) return datagram;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return std::nullopt;
    };
    const Bytes cookie(relay::kCookieBytes, 0x5A), forged(relay::kCookieBytes, 0x33);
    std::optional<UdpSocket::Datagram> join = next(relay, 3);
    ASSERT_TRUE(join);
    const ENetAddress hostLinks = join->address;
    const relay::Address hostAt{0x7F000001, hostLinks.port};
    const auto say = [&](relay::Kind kind, ByteSpan with, uint64_t delivered = 3) {
        ByteWriter out;
        out.Write(static_cast<uint8_t>(kind));
        if (kind == relay::Kind::joined) {
            relay::WriteJoined(
                out, {.own = hostAt, .host = hostAt, .key = Bytes(relay::kMemberKeyBytes, 7), .delivered = delivered});
        } else {
            relay::WriteId(out, 1);
            relay::WriteAddress(out, {0x7F000001, target.Port()});
        }
        out.WriteRaw(with);
        relay.Send(hostLinks, out.Data());
    };
    const auto giveCookie = [&](ByteSpan with, ByteSpan nonce) {
        Bytes answer{static_cast<uint8_t>(relay::Kind::cookie)};
        answer.insert(answer.end(), with.begin(), with.end());
        answer.insert(answer.end(), nonce.begin(), nonce.end());
        relay.Send(hostLinks, answer);
    };
    ByteReader asked(ByteSpan(join->data).subspan(1 + relay::kCookieBytes));
    asked.ReadRaw(relay::ReadId(asked));
    const ByteSpan borne = asked.ReadRaw(relay::kNonceBytes);
    const Bytes nonce(borne.begin(), borne.end());

    // A cookie that does not come back with the join's nonce is nobody's, and neither is a word that bears it.
    giveCookie(forged, Bytes(relay::kNonceBytes, 0));
    giveCookie(forged, {});
    say(relay::Kind::joined, forged);
    next(target, 0.3);
    EXPECT_FALSE(host->Links().PublicPort()) << "a cookie from a mere sender of the relay's address was taken";

    giveCookie(cookie, nonce);
    do {
        join = next(relay, 3);
        ASSERT_TRUE(join);
    } while (!std::ranges::equal(ByteSpan(join->data).subspan(1, relay::kCookieBytes), cookie));
    const Bytes key(relay::kMemberKeyBytes, 7);
    const Bytes guestAt = relay::PeerAt(1, {0x7F000001, target.Port()}, 4, key);
    say(relay::Kind::joined, forged);
    say(relay::Kind::peerAt, forged);
    relay.Send(hostLinks, guestAt);
    EXPECT_FALSE(next(target, 0.5)) << "no word of the relay's was heard yet";
    say(relay::Kind::joined, cookie);
    say(relay::Kind::peerAt, cookie);
    relay.Send(hostLinks, relay::PeerAt(1, {0x7F000001, target.Port()}, 4, Bytes(relay::kMemberKeyBytes, 8)));
    relay.Send(hostLinks, relay::PeerAt(1, {0x7F000001, target.Port()}, 3, key));
    EXPECT_FALSE(next(target, 0.5)) << "untagged, tagged with another key, or given before the join";
    EXPECT_EQ(host->Links().PublicPort(), hostAt.port);
    relay.Send(hostLinks, guestAt);
    EXPECT_TRUE(next(target, 1)) << "the relay's own word is heard";
    const uint64_t unsealed = host->Links().Drops().unsealed;
    relay.Send(hostLinks, guestAt);
    next(relay, 0.2);
    EXPECT_EQ(host->Links().Drops().unsealed, unsealed + 1) << "and heard once";

    // The host joins again under the key it has, while the relay's word numbered 6 is still on its way behind the
    // answer, which says that 6 was given: it is heard all the same.
    UdpSocket later(true);
    say(relay::Kind::joined, cookie, 6);
    relay.Send(hostLinks, relay::PeerAt(2, {0x7F000001, later.Port()}, 6, key));
    EXPECT_TRUE(next(later, 1));
}

// Whoever sends from the relay's address, with its framing but without the key that the relay gave the member, is
// not heard: while a guest joins through the relay and plays on there, hellos forged as the relay's to the host earn
// no answer through the relay, and so spend none of the room's bytes, and cookies, welcomes and sealed datagrams
// forged to the guest choose nothing and break nothing. Nor does the host's own welcome through the relay, taken
// off the way and sent straight from the host's address: a welcome names its path.
TEST_F(LinkTest, NothingFromTheRelaysAddressIsHeardButWhatTheRelayTagged) {
    const ENetAddress hostAddress = LocalAddress(true, host->Port());
    OwnRelay relay(hostAddress);
    bool forging = true, welcomeCarriedOver = false;
    int hostCookies = 0, forgedToHost = 0, forgedToGuest = 0;
    uint64_t forgedNumber = 0;
    // Each in the relay's framing under another key, and in the bare framing of data.
    const auto forge = [&](UdpSocket& from, const ENetAddress& to, uint16_t id, ByteSpan payload) {
        from.Send(to, relay::DataFrom(id, ++forgedNumber, payload, Bytes(relay::kMemberKeyBytes, 0x66)));
        ByteWriter bare;
        bare.Write(static_cast<uint8_t>(relay::Kind::data));
        relay::WriteId(bare, id);
        bare.WriteRaw(payload);
        from.Send(to, bare.Data());
        return 2;
    };
    relay.fromHost = [&](ByteSpan data) {
        if (data.size() <= relay::kDataHeaderBytes || data[0] != uint8_t(relay::Kind::data)) return true;
        hostCookies += data[relay::kDataHeaderBytes] == 0xD1;
        if (data[relay::kDataHeaderBytes] != 0xD4 || !relay.guestLinks || welcomeCarriedOver) return true;
        welcomeCarriedOver = true;
        relay.nowhere.Send(*relay.guestLinks, data.subspan(relay::kDataHeaderBytes));
        return false;
    };
    pump = [&] {
        relay.Pump();
        if (!forging) return;
        Bytes hello(128, 0x77), cookie(17, 0x11), welcome(33, 0x22), sealed(60, 0x33);
        hello[0] = 0xD0, cookie[0] = 0xD1, welcome[0] = 0xD4, sealed[0] = 0xD2;
        for (const uint16_t id : {1, 2}) forgedToHost += forge(relay.forHost, hostAddress, id, hello);
        forgedToHost += forge(relay.forHost, hostAddress, 1, sealed);
        if (!relay.guestLinks) return;
        for (const Bytes& payload : {cookie, welcome, sealed}) {
            forgedToGuest += forge(relay.forGuests, *relay.guestLinks, relay::kHostId, payload);
        }
    };
    const auto guest = JoinThrough(relay);
    ASSERT_TRUE(hostConnected && guestConnected);
    EXPECT_TRUE(welcomeCarriedOver);
    EXPECT_EQ(guest->PathOf(NetPeer::host), NetPath::relayed);
    for (int i = 0; i < 10; ++i) guest->Send(NetPeer::host, NetDelivery::reliable, Bytes(30, 1));
    ASSERT_TRUE(Turn(*guest, [&] { return hostHeard == 10; }));
    forging = false;
    Turn(
        *guest, [] { return false; }, 0.2);

    EXPECT_GT(forgedToHost, 500);
    EXPECT_GT(forgedToGuest, 100);
    EXPECT_LE(hostCookies, 4) << "only the guest's own hellos were answered";
    EXPECT_EQ(relay.rooms.Count().overBudget, 0u);
    const NetLinks::Dropped &atHost = host->Links().Drops(), &atGuest = guest->Links().Drops();
    EXPECT_GE(atHost.unsealed + atHost.malformed, static_cast<uint64_t>(forgedToHost));
    EXPECT_GE(atGuest.unsealed + atGuest.malformed, static_cast<uint64_t>(forgedToGuest));
    EXPECT_TRUE(host->HasPeers() && guest->HasPeers());
    EXPECT_TRUE(Warnings().empty());
}

// The host joins the relay again every minute, with a fresh cookie each time, and the relay keeps its key and its
// numbers both ways: a party that plays through the relay meanwhile loses nothing, and nothing counts as seen before.
// A host's ticket lives for two of those minutes, so the host asks for a fresh one before it joins again, as the
// session gives it whenever the links want one: a ticket that ran out by then is not refused, nor a warning logged.
TEST_F(LinkTest, ARelayedPartyPlaysOnWhileTheHostJoinsTheRelayAgain) {
    OwnRelay relay(LocalAddress(true, host->Port()));
    relay.ticketSeconds = 55;
    pump = [&] { relay.Pump(); };
    const auto guest = JoinThrough(relay);
    ASSERT_TRUE(hostConnected && guestConnected);
    int sent = 0, ticketsGiven = 0;
    for (const double end = NetNow() + 65; NetNow() < end; ++sent) {
        if (host->Links().WantsTicket()) {
            // A server names its relay by the host name of its address, which is looked up again with every ticket:
            // what the relay passes on meanwhile is the relay's all the same.
            guest->Send(NetPeer::host, NetDelivery::reliable, Bytes(30, 1));
            guest->Flush();
            relay.Pump();
            host->Links().UseRelay(Format("localhost:{0}", relay.forHost.Port()), relay.Ticket(true, 1));
            host->Poll();
            ++ticketsGiven;
        }
        guest->Send(NetPeer::host, NetDelivery::reliable, Bytes(30, 1));
        host->Send(guestPeer, NetDelivery::reliable, Bytes(30, 2));
        Turn(
            *guest, [] { return false; }, 0.25);
    }
    ASSERT_TRUE(Turn(*guest, [&] { return hostHeard == sent + ticketsGiven && guestHeard == sent; }));
    EXPECT_GE(relay.hostJoined, 2) << "the host joined again";
    EXPECT_EQ(ticketsGiven, 1);
    EXPECT_EQ(relay.rooms.Count().refused, 0u);
    EXPECT_EQ(guest->PathOf(NetPeer::host), NetPath::relayed);
    EXPECT_EQ(relay.rooms.Count().replayed, 0u);
    EXPECT_EQ(host->Links().Drops().unsealed, 0u);
    EXPECT_EQ(host->Links().Drops().malformed, 0u);
    EXPECT_EQ(guest->Links().Drops().unsealed, 0u);
    EXPECT_TRUE(Warnings().empty());
}

// A datagram that carries nothing, or more than any peer sends, is read past like other rubbish: a trickle of them
// from a stranger holds up nothing that comes after them.
TEST_F(LinkTest, EmptyAndOverlongDatagramsHoldUpNothingBehindThem) {
    const ENetAddress address = LocalAddress(true, host->Port());
    UdpSocket stranger(true);
    pump = [&] {
        for (int i = 0; i < 8; ++i) stranger.Send(address, {});
        stranger.Send(address, Bytes(5000, 0xD2));
    };
    const auto guest = NetTransport::Dial(settings, Room(), address);
    ASSERT_TRUE(Turn(*guest, [&] { return hostConnected && guestConnected; }));
    for (int i = 0; i < 10; ++i) guest->Send(NetPeer::host, NetDelivery::reliable, Bytes(30, 1));
    ASSERT_TRUE(Turn(*guest, [&] { return hostHeard == 10; }));
    EXPECT_GT(host->Links().Drops().malformed, 0u) << "read and counted";
}

// Rubbish of every kind that the links know, from a stranger: it is dropped and counted, and a guest still gets in.
TEST_F(LinkTest, RubbishOfEveryKindFromAStrangerIsDroppedAndAGuestStillGetsIn) {
    const ENetAddress address = LocalAddress(true, host->Port());
    UdpSocket stranger(true);
    RandomSource random = fuzz::Source(42);
    const uint8_t kinds[] = {0xD0, 0xD1, 0xD2, 0xD3, 0xE0, 0xE4, 0xE5, 0xE6, 0xE9, 0xFF, 0x00, 0x7F};
    for (int i = 0; i < fuzz::Rounds(2000); ++i) {
        Bytes rubbish(random.Range(0, 1500));
        for (uint8_t& byte : rubbish) byte = static_cast<uint8_t>(random.Next());
        if (!rubbish.empty()) rubbish[0] = kinds[random.Range(0, static_cast<int>(std::size(kinds)))];
        if (rubbish.size() > 1 && random.Value() < 0.3f) rubbish.resize(128);
        stranger.Send(address, rubbish);
        if (i % 100 == 0) host->Poll();
    }
    host->Poll();
    const NetLinks::Dropped& dropped = host->Links().Drops();
    EXPECT_GT(dropped.malformed + dropped.strangers + dropped.unsealed, 0u);
    EXPECT_FALSE(host->HasPeers());

    const auto guest = NetTransport::Dial(settings, Room(), address);
    ASSERT_TRUE(Turn(*guest, [&] { return hostConnected && guestConnected; }));
    EXPECT_TRUE(Warnings().empty());
}

}  // namespace
}  // namespace gloam
