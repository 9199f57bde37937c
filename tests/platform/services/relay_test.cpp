#include "platform/services/relay.h"

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <sodium.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include "platform/replication/udp_socket.h"
#include "platform/services/relay_ticket.h"
#include "support/fuzz.h"

namespace gloam::relay {
namespace {

constexpr std::int64_t kNow = 1'000'000;

// Drives the relay's rules alone, and keeps what it would have sent.
class RelayRoomsTest : public testing::Test {
protected:
    RelayRoomsTest() : key_(kTicketKeyBytes, 7), rooms_(key_) {}

    struct Sent {
        Address to;
        Bytes datagram;
    };

    std::vector<Sent> Take(Address from, const Bytes& datagram, double seconds = 0) {
        std::vector<Sent> sent;
        rooms_.Take(from, datagram, now_ + seconds, kNow, [&](Address to, ByteSpan out) {
            sent.push_back({to, Bytes(out.begin(), out.end())});
        });
        return sent;
    }
    Bytes Ticket(const std::string& room, bool host, std::int64_t expires = kNow + 60) {
        return SignTicket({.room = room, .host = host, .account = host ? 1 : 2, .expires = expires}, key_);
    }
    // The cookie first, then the join that carries it; what the second step sent back. Keeps the member's key.
    std::vector<Sent> Join(Address from, const Bytes& ticket, double seconds = 0) {
        const std::vector<Sent> cookie = Take(from, relay::Join({}, ticket), seconds);
        EXPECT_EQ(cookie.size(), 1u);
        if (cookie.size() != 1) return {};
        std::vector<Sent> answer = Take(from, relay::Join(ByteSpan(cookie[0].datagram).subspan(1), ticket), seconds);
        if (!answer.empty() && KindOf(answer[0]) == Kind::joined) {
            ByteReader in(ByteSpan(answer[0].datagram).subspan(1));
            const Joined joined = ReadJoined(in);
            keys_[from] = joined.key;
            ids_[from] = joined.id;
            numbers_[from] = std::max(numbers_[from], joined.number);
            given_[from] = joined.delivered;
        }
        return answer;
    }
    // What a member sends to another member of its room, and its other tagged datagrams.
    Bytes To(Address from, std::uint16_t id, const Bytes& payload) {
        return DataTo(id, ++numbers_[from], payload, keys_[from]);
    }
    Bytes From(Address member, Kind kind) { return Tagged(kind, kHostId, ++numbers_[member], {}, keys_[member]); }
    static Kind KindOf(const Sent& sent) { return Kind{sent.datagram.at(0)}; }

    Bytes key_;
    Rooms rooms_;
    std::map<Address, Bytes> keys_;
    std::map<Address, std::uint16_t> ids_;
    std::map<Address, std::uint64_t> numbers_;
    std::map<Address, std::uint64_t> given_;
    double now_ = 100;
    const Address host_{0x0A000001, 4000}, guest_{0x0A000002, 5000}, stranger_{0x0A000003, 6000};
};

TEST_F(RelayRoomsTest, NoStrangerGetsMoreBackThanItSentNorAnythingForwarded) {
    for (const Bytes& question : {WhereAmI(), relay::Join({}, Ticket("room", true))}) {
        const std::vector<Sent> answer = Take(stranger_, question);
        ASSERT_EQ(answer.size(), 1u);
        EXPECT_EQ(answer[0].to, stranger_);
        EXPECT_LE(answer[0].datagram.size(), question.size());
    }
    // A question too short to pay for its answer, and data from an address that never joined.
    EXPECT_TRUE(Take(stranger_, Bytes{static_cast<uint8_t>(Kind::whereAmI)}).empty());
    EXPECT_TRUE(Take(stranger_, DataTo(kHostId, 1, Bytes(40, 1), Bytes(kMemberKeyBytes))).empty());
    // A cookie is the address's own, and grows stale.
    const Bytes answer = Take(guest_, relay::Join({}, Ticket("room", true)))[0].datagram;
    const Bytes cookie(answer.begin() + 1, answer.end());
    EXPECT_EQ(KindOf(Take(stranger_, relay::Join(cookie, Ticket("room", true)))[0]), Kind::cookie);
    EXPECT_EQ(KindOf(Take(guest_, relay::Join(cookie, Ticket("room", true)), 90)[0]), Kind::cookie);
    EXPECT_EQ(rooms_.RoomCount(), 0u);
    // It comes back with the nonce of the join that asked for it, by which the asker knows it for the relay's.
    const Bytes nonce(kNonceBytes, 0x4E);
    const Bytes echoed = Take(guest_, relay::Join({}, Ticket("room", true), nonce))[0].datagram;
    EXPECT_TRUE(std::ranges::equal(ByteSpan(echoed).last(kNonceBytes), nonce));
}

TEST_F(RelayRoomsTest, OnlyAHostAndTheGuestsOfItsRoomReachEachOther) {
    ASSERT_EQ(KindOf(Join(host_, Ticket("room", true)).at(0)), Kind::joined);
    const std::vector<Sent> joined = Join(guest_, Ticket("room", false));
    ASSERT_EQ(joined.size(), 2u);
    EXPECT_EQ(KindOf(joined[0]), Kind::joined);
    EXPECT_EQ(joined[1].to, host_);
    EXPECT_EQ(KindOf(joined[1]), Kind::peerAt);
    const std::uint16_t guestId = ids_[guest_];
    EXPECT_NE(keys_[guest_], keys_[host_]);

    // What the relay gives each member is numbered on from what it gave before, under the receiver's own key.
    const Bytes sealed(100, 9);
    EXPECT_EQ(joined[1].datagram, PeerAt(guestId, guest_, 1, keys_[host_]));
    const std::vector<Sent> up = Take(guest_, To(guest_, kHostId, sealed));
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(up[0].to, host_);
    EXPECT_EQ(up[0].datagram, DataFrom(guestId, 2, sealed, keys_[host_]));
    const std::vector<Sent> down = Take(host_, To(host_, guestId, sealed));
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].to, guest_);
    EXPECT_EQ(down[0].datagram, DataFrom(kHostId, 1, sealed, keys_[guest_]));
    // From the guest's address but without its key, as a forged sender would send it.
    EXPECT_TRUE(Take(guest_, To(host_, kHostId, sealed)).empty());
    Bytes retagged = To(guest_, kHostId, sealed);
    retagged.back() ^= 1;
    EXPECT_TRUE(Take(guest_, retagged).empty());

    // Forged, stale and another room's tickets admit nobody to this room, and a guest reaches no other guest.
    Bytes forged = Ticket("room", false);
    forged[5] ^= 1;
    Bytes shortened = Ticket("room", false);
    shortened.pop_back();
    for (const Bytes& ticket : {forged, shortened, Ticket("room", false, kNow - 1), Ticket("elsewhere", false)}) {
        const std::vector<Sent> answer = Join(stranger_, ticket);
        ASSERT_EQ(answer.size(), 1u);
        EXPECT_EQ(KindOf(answer[0]), Kind::refused);
    }
    EXPECT_TRUE(Take(stranger_, To(stranger_, kHostId, sealed)).empty());
    EXPECT_TRUE(Take(guest_, To(guest_, guestId + 1, sealed)).empty());
    // Cut short, or longer than any datagram of a game: dropped, and only counted.
    const std::uint64_t dropped = rooms_.Count().dropped;
    EXPECT_TRUE(Take(guest_, Bytes{static_cast<uint8_t>(Kind::data), 0}).empty());
    EXPECT_TRUE(Take(guest_, To(guest_, kHostId, Bytes(3000, 1))).empty());
    EXPECT_EQ(rooms_.Count().dropped, dropped + 2);
}

// The server gives a host's ticket to whoever published a room under the key; while the room is open here, another
// account's ticket for it does not take the room's place from its host.
TEST_F(RelayRoomsTest, AnOpenRoomKeepsItsHostAgainstAnotherAccountsHostTicket) {
    const auto hostTicket = [&](std::int64_t account) {
        return SignTicket({.room = "room", .host = true, .account = account, .expires = kNow + 60}, key_);
    };
    Join(host_, hostTicket(1));
    Join(guest_, Ticket("room", false));
    const std::vector<Sent> taken = Join(stranger_, hostTicket(3));
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(KindOf(taken[0]), Kind::refused);
    const std::vector<Sent> up = Take(guest_, To(guest_, kHostId, Bytes(50, 1)));
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(up[0].to, host_);

    EXPECT_EQ(KindOf(Join(stranger_, hostTicket(1)).at(0)), Kind::joined) << "the same account's host moves";
    rooms_.Tend(now_ + kSilenceSeconds + 1);
    EXPECT_EQ(rooms_.RoomCount(), 0u);
    now_ += kSilenceSeconds + 1;
    EXPECT_EQ(KindOf(Join(host_, hostTicket(3)).at(0)), Kind::joined) << "a closed room is anyone's to open";
}

// One player cannot take every place in a room by joining from many ports, nor keep many rooms open at once.
TEST_F(RelayRoomsTest, AnAccountHoldsOnePlaceInARoomAndOneRoomAtTheRelay) {
    const auto ticket = [&](const std::string& room, bool host, std::int64_t account) {
        return SignTicket({.room = room, .host = host, .account = account, .expires = kNow + 60}, key_);
    };
    Join(host_, ticket("room", true, 1));
    for (std::uint16_t port = 5000; port < 5000 + Rooms::kMostGuests + 2; ++port) {
        ASSERT_EQ(KindOf(Join({guest_.host, port}, ticket("room", false, 2)).at(0)), Kind::joined) << port;
    }
    const Address last{guest_.host, 5000 + Rooms::kMostGuests + 1};
    EXPECT_TRUE(Take(guest_, To(guest_, kHostId, Bytes(50, 1))).empty()) << "its earlier place is given up";
    EXPECT_EQ(Take(last, To(last, kHostId, Bytes(50, 1))).size(), 1u);
    EXPECT_EQ(KindOf(Join(stranger_, ticket("room", false, 3)).at(0)), Kind::joined) << "the room has places left";

    Join({host_.host, 4001}, ticket("second", true, 1));
    EXPECT_EQ(rooms_.RoomCount(), 1u) << "the account's first room is closed";
    EXPECT_TRUE(Take(last, To(last, kHostId, Bytes(50, 1))).empty());
    EXPECT_EQ(KindOf(Join(stranger_, ticket("room", false, 3)).at(0)), Kind::refused);
}

TEST_F(RelayRoomsTest, ARoomsFloodIsCappedAndAClosedOrSilentRoomIsForgotten) {
    Join(host_, Ticket("room", true));
    Join(guest_, Ticket("room", false));
    const auto burst = [&] { return To(guest_, kHostId, Bytes(1200, 3)); };
    const size_t size = burst().size();
    int carried = 0;
    for (int i = 0; i < 2000; ++i) carried += !Take(guest_, burst(), 0.001 * i).empty();
    EXPECT_LT(carried * size, Rooms::kBytesPerSecond * (Rooms::kBurstSeconds + 2));
    EXPECT_GT(rooms_.Count().overBudget, 0u);
    EXPECT_FALSE(Take(guest_, burst(), 3 + Rooms::kBurstSeconds).empty()) << "the room's budget comes back";

    Take(host_, Bytes{static_cast<uint8_t>(Kind::leave)}, 10);
    Take(host_, Tagged(Kind::leave, kHostId, 1000, {}, keys_[guest_]), 10);
    EXPECT_EQ(rooms_.RoomCount(), 1u) << "only the host, with its own key, closes its room";
    Join(host_, Ticket("room", true), 10);
    Take(host_, From(host_, Kind::leave), 10);
    EXPECT_EQ(rooms_.RoomCount(), 0u);
    EXPECT_TRUE(Take(guest_, burst(), 10).empty());

    Join(host_, Ticket("room", true));
    rooms_.Tend(now_ + kSilenceSeconds / 2);
    EXPECT_EQ(rooms_.RoomCount(), 1u);
    rooms_.Tend(now_ + kSilenceSeconds + 1);
    EXPECT_EQ(rooms_.RoomCount(), 0u);
}

// Anyone with an account is given a guest's ticket for a listed room, and so can join its relay place and send what it
// likes with its own key. Such a guest spends only its own share of the room's bytes, and gains little by joining
// again from one port after another: the host and an honest guest keep every datagram of a fight's stream while it
// floods as fast as it can.
TEST_F(RelayRoomsTest, AGuestsFloodSpendsOnlyItsOwnShareOfTheRoom) {
    Join(host_, Ticket("room", true));
    Join(guest_, Ticket("room", false));
    const std::uint16_t guestId = ids_[guest_];
    const Bytes floodersTicket = SignTicket({.room = "room", .account = 3, .expires = kNow + 60}, key_);
    Address flooder = stranger_;
    ASSERT_EQ(KindOf(Join(flooder, floodersTicket).at(0)), Kind::joined);
    constexpr int kPerSecond = 30, kSeconds = 20, kFloodPerStep = 10;
    int carried = 0, sent = 0, flooded = 0;
    for (int i = 0; i < kPerSecond * kSeconds; ++i) {
        const double at = static_cast<double>(i) / kPerSecond;
        if (i > 0 && i % kPerSecond == 0) {
            flooder.port += 1;
            Join(flooder, floodersTicket, at);
        }
        for (int copy = 0; copy < kFloodPerStep; ++copy) {
            flooded += static_cast<int>(Take(flooder, To(flooder, kHostId, Bytes(1400, 5)), at).size());
        }
        for (const auto& [from, to] : {std::pair{guest_, kHostId}, std::pair{host_, guestId}}) {
            carried += static_cast<int>(Take(from, To(from, to, Bytes(100, static_cast<uint8_t>(i))), at).size());
            ++sent;
        }
    }
    EXPECT_EQ(carried, sent);
    EXPECT_GT(flooded, 0) << "the flooding guest is still carried up to its share";
    EXPECT_LT(flooded * 1400.0, Rooms::kBytesPerSecond * kSeconds / 2);
    EXPECT_GT(rooms_.Count().overBudget, 0u);
}

// Whoever hears a member's datagrams and sends them again from its address, as fast as it likes, spends none of
// the room's bytes: the honest pair keeps every datagram of a steady stream, while each copy is dropped and counted.
TEST_F(RelayRoomsTest, AFloodOfAMembersOwnDatagramsSentAgainCostsItsRoomNothing) {
    Join(host_, Ticket("room", true));
    Join(guest_, Ticket("room", false));
    const std::uint16_t guestId = ids_[guest_];
    // For twenty seconds, 48 datagrams a second each way: half the room's budget from the host, and half of its share
    // from the guest.
    constexpr int kPerSecond = 48, kSeconds = 20, kCopies = 40;
    std::vector<Bytes> heard;
    int carried = 0, sent = 0;
    for (int i = 0; i < kPerSecond * kSeconds; ++i) {
        const double at = static_cast<double>(i) / kPerSecond;
        for (const auto& [from, to] : {std::pair{guest_, kHostId}, std::pair{host_, guestId}}) {
            const std::size_t size = (from == host_ ? 1024 : 1024 / 6) - kDataHeaderBytes;
            const Bytes honest = To(from, to, Bytes(size, static_cast<uint8_t>(i)));
            carried += static_cast<int>(Take(from, honest, at).size());
            ++sent;
            heard.push_back(honest);
        }
        // Copies of what was heard, the newest and the oldest, from the senders' own addresses.
        for (int copy = 0; copy < kCopies; ++copy) {
            const Bytes& again = heard[copy % 2 ? heard.size() - 1 - copy / 2 % heard.size() : copy / 2 % heard.size()];
            EXPECT_TRUE(Take(copy % 4 < 2 ? guest_ : host_, again, at).empty());
        }
    }
    EXPECT_EQ(carried, sent);
    EXPECT_EQ(rooms_.Count().overBudget, 0u);
    EXPECT_GE(rooms_.Count().replayed, static_cast<std::uint64_t>(kPerSecond * kSeconds * kCopies / 2));
}

// Only what a member itself sends, tagged and new, keeps its place: not a bare "still here", nor a recording of its
// own, nor its join sent again, which admits nobody a second time.
TEST_F(RelayRoomsTest, OnlyAMembersOwnFreshDatagramsKeepItsPlace) {
    const Bytes hostTicket = Ticket("room", true);
    Join(host_, hostTicket);
    Join(guest_, Ticket("room", false));
    const Bytes stay = From(guest_, Kind::stay), data = To(guest_, kHostId, Bytes(30, 1));
    Take(guest_, stay);
    Take(guest_, data);
    for (double at = 5; at < 2 * kSilenceSeconds; at += 5) {
        Take(host_, From(host_, Kind::stay), at);
        for (const Bytes& forged : {Bytes{static_cast<uint8_t>(Kind::stay)}, stay, data}) Take(guest_, forged, at);
        rooms_.Tend(now_ + at);
    }
    EXPECT_EQ(rooms_.RoomCount(), 1u) << "the host kept its room";
    EXPECT_TRUE(Take(host_, To(host_, ids_[guest_], Bytes(30, 1)), 2 * kSilenceSeconds).empty()) << "the guest is gone";

    // A join sent again is not the host's word that it is there: past the silence its room goes.
    now_ += 2 * kSilenceSeconds;
    const Bytes cookie(Take(host_, relay::Join({}, hostTicket))[0].datagram);
    const Bytes join = relay::Join(ByteSpan(cookie).subspan(1), hostTicket);
    for (double at = 0; at <= kSilenceSeconds; at += 5) Take(host_, join, at), rooms_.Tend(now_ + at);
    rooms_.Tend(now_ + kSilenceSeconds + 1);
    EXPECT_EQ(rooms_.RoomCount(), 0u);
    // Nor does it open the room again while its cookie holds: a cookie admits once.
    const std::vector<Sent> again = Take(host_, join, kSilenceSeconds + 1);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(KindOf(again[0]), Kind::cookie);
    EXPECT_EQ(rooms_.RoomCount(), 0u);
    EXPECT_EQ(KindOf(Join(host_, hostTicket, kSilenceSeconds + 1).at(0)), Kind::joined)
        << "a fresh join still opens it";
}

// A cookie admits one join for as long as it holds, so the relay remembers it that long: an account that joins
// without end holds only a few of those places, and its joins past them are asked to come again and admit nothing,
// while another account's join is admitted. Once its cookies have lapsed, the account joins again.
TEST_F(RelayRoomsTest, AnAccountThatJoinsWithoutEndHoldsOnlyItsShareOfTheUsedCookies) {
    Join(host_, Ticket("room", true));
    const Bytes ticket = Ticket("room", false);
    const Bytes cookie = Take(guest_, relay::Join({}, ticket))[0].datagram;
    const Bytes first = relay::Join(ByteSpan(cookie).subspan(1, kCookieBytes), ticket);
    ASSERT_EQ(KindOf(Take(guest_, first).at(0)), Kind::joined);
    for (std::size_t i = 1; i < Rooms::kUsedCookiesPerAccount; ++i) {
        ASSERT_EQ(KindOf(Join(guest_, ticket, 1).at(0)), Kind::joined) << i;
    }
    const std::uint64_t refused = rooms_.Count().refused;
    for (int i = 0; i < 1000; ++i) {
        const std::vector<Sent> past = Join(guest_, ticket, 2);
        ASSERT_EQ(past.size(), 1u);
        ASSERT_EQ(KindOf(past[0]), Kind::cookie) << "asked to come again";
    }
    EXPECT_EQ(rooms_.Count().refused, refused + 1000);
    EXPECT_EQ(rooms_.UsedCookieCount(), Rooms::kUsedCookiesPerAccount + 1);
    EXPECT_EQ(KindOf(Take(guest_, first, 3).at(0)), Kind::cookie) << "the first cookie still admits no more";
    const Bytes another = SignTicket({.room = "room", .account = 3, .expires = kNow + 60}, key_);
    EXPECT_EQ(KindOf(Join(stranger_, another, 3).at(0)), Kind::joined);

    for (double at = 10; at <= 70; at += 10) Take(host_, From(host_, Kind::stay), at);
    rooms_.Tend(now_ + 70);
    EXPECT_EQ(rooms_.UsedCookieCount(), 0u);
    EXPECT_EQ(KindOf(Join(guest_, ticket, 70).at(0)), Kind::joined);
}

// A member that starts again at the same address, and so keeps its key, learns from the join where the numbers of
// both ways stand: what it sends is carried, and it takes nothing that the relay gave it before for new.
TEST_F(RelayRoomsTest, AMemberThatStartsAgainNumbersOnFromWhereTheRelayStands) {
    Join(host_, Ticket("room", true));
    Join(guest_, Ticket("room", false));
    for (int i = 0; i < 5; ++i) Take(guest_, To(guest_, kHostId, Bytes(30, 1)));
    numbers_[guest_] = 0;
    Join(guest_, Ticket("room", false), 1);
    EXPECT_EQ(numbers_[guest_], 5u);
    EXPECT_EQ(Take(guest_, To(guest_, kHostId, Bytes(30, 2)), 1).size(), 1u);
    Join(host_, Ticket("room", true), 1);
    EXPECT_EQ(given_[host_], 8u) << "twice where the guest is, and six datagrams of its";
}

TEST_F(RelayRoomsTest, RubbishFromAnyoneIsDroppedAndTheRoomGoesOn) {
    Join(host_, Ticket("room", true));
    Join(guest_, Ticket("room", false));
    RandomSource random = fuzz::Source(9);
    size_t answeredBytes = 0, sentBytes = 0;
    for (int i = 0; i < fuzz::Rounds(3000); ++i) {
        Bytes rubbish(random.Range(0, 2500));
        for (uint8_t& byte : rubbish) byte = static_cast<uint8_t>(random.Next());
        if (!rubbish.empty()) rubbish[0] = static_cast<uint8_t>(0xE0 + random.Range(0, 10));
        const Address from = i % 3 == 0 ? stranger_ : i % 3 == 1 ? guest_ : host_;
        for (const Sent& sent : Take(from, rubbish, 0.001 * i)) {
            if (sent.to == stranger_) answeredBytes += sent.datagram.size();
        }
        if (from == stranger_) sentBytes += rubbish.size();
    }
    EXPECT_LE(answeredBytes, sentBytes) << "a stranger gets back no more than it sends";
    const std::vector<Sent> carried = Take(guest_, To(guest_, kHostId, Bytes(50, 1)), 10);
    ASSERT_EQ(carried.size(), 1u);
    EXPECT_EQ(carried[0].to, host_);
}

// A server that listens on every address, IPv6 ones included, runs its relay there too: players, who speak IPv4,
// reach it as before, and a sender from an IPv6 address, which no member could be told of, is dropped.
TEST(RelayTest, OnAnIPv6AddressItServesIPv4Players) {
    const int stranger = socket(AF_INET6, SOCK_DGRAM, 0);
    if (stranger < 0) GTEST_SKIP() << "Skipped: this machine has no IPv6";
    std::optional<Relay> relay;
    relay.emplace(Bytes(kTicketKeyBytes, 7), "::", 0);
    UdpSocket player(true);
    player.Send(LocalAddress(true, static_cast<uint16_t>(relay->Port())), WhereAmI());
    std::optional<UdpSocket::Datagram> answer;
    for (int i = 0; i < 2000 && !answer; ++i) {
        answer = player.Receive();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(answer);
    ASSERT_EQ(Kind{answer->data.at(0)}, Kind::youAre);
    ByteReader in(ByteSpan(answer->data).subspan(1));
    EXPECT_EQ(ReadAddress(in), (Address{0x7F000001, player.Port()}));

    sockaddr_in6 to{.sin6_family = AF_INET6, .sin6_port = htons(static_cast<uint16_t>(relay->Port()))};
    to.sin6_addr = in6addr_loopback;
    const Bytes question = WhereAmI();
    ASSERT_EQ(sendto(stranger, question.data(), question.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to),
              static_cast<ssize_t>(question.size()));
    for (int i = 0; i < 2000 && relay->Count().dropped == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(relay->Count().dropped, 1u);
    EXPECT_EQ(relay->Count().answered, 1u);
    close(stranger);
}

}  // namespace
}  // namespace gloam::relay
