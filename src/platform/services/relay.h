// The server's UDP relay, for players whose routers let no stranger in. It also tells whoever asks the address and
// port it sees them at, so that two players can try to reach each other straight.
//
// It keeps one allocation per room that a host opened with its ticket, and carries datagrams only between that host
// and the guests admitted with tickets for the same room. It cannot read them: players seal their traffic.
#pragma once

#include <array>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/common/replay_window.h"
#include "platform/services/relay_ticket.h"
#include "platform/services/relay_wire.h"

namespace gloam::relay {

// What went through, and what did not: the relay logs nothing per datagram.
struct Counters {
    std::atomic<std::uint64_t> forwarded = 0;
    std::atomic<std::uint64_t> forwardedBytes = 0;
    std::atomic<std::uint64_t> answered = 0;
    std::atomic<std::uint64_t> dropped = 0;   // malformed, from a stranger, mistagged, or to nobody
    std::atomic<std::uint64_t> replayed = 0;  // a member's own datagram, seen before or too old to tell
    std::atomic<std::uint64_t> refused = 0;   // tickets that were forged, stale, or for a room that is not open
    std::atomic<std::uint64_t> overBudget = 0;
};

// The relay's rules, without a socket, so that tests and benchmarks can drive it alone.
class Rooms {
public:
    using Send = std::function<void(Address to, ByteSpan datagram)>;

    // A room may pass this many bytes a second, and save up for four seconds' worth. Of those, a guest may send no
    // more than its share, about eight times what it sends in a fight: anyone with an account can have a guest's ticket
    // for a listed room, and a guest that sends without end takes no more of the room than that.
    static constexpr double kBytesPerSecond = 96 << 10;
    static constexpr double kGuestBytesPerSecond = 16 << 10;
    static constexpr double kBurstSeconds = 4;
    static constexpr std::size_t kMostGuests = 8;
    static constexpr std::size_t kMostRooms = 20000;
    // A cookie admits one join: the relay remembers it for as long as it holds, at most this many at once, and this
    // many for one account, whose host joins again once a minute, and a few times more when answers are lost, but
    // never by the thousand.
    static constexpr std::size_t kMostUsedCookies = 16 * kMostRooms;
    static constexpr std::size_t kUsedCookiesPerAccount = 16;

    explicit Rooms(Bytes ticketKey);

    // `now` counts seconds on a steady clock; `wallTime` is seconds since 1970, for the tickets.
    void Take(Address from, ByteSpan datagram, double now, std::int64_t wallTime, const Send& send);
    // Forgets the silent.
    void Tend(double now);

    // For what came from an address that the relay cannot name.
    void CountDropped() { ++counters_.dropped; }
    std::size_t RoomCount() const { return rooms_.size(); }
    std::size_t UsedCookieCount() const { return usedCookies_.size(); }
    const Counters& Count() const { return counters_; }

private:
    struct Room {
        Address host;
        // Whose host's ticket opened it: while it is open, no other account's host ticket takes it over.
        std::int64_t hostAccount = 0;
        std::map<std::uint16_t, Address> guests;
        // Each guest's account, which holds one place in the room.
        std::map<std::uint16_t, std::int64_t> guestAccounts;
        std::uint16_t lastId = kHostId;
        double budget = kBytesPerSecond * kBurstSeconds;
        double budgetAt = 0;
    };
    // What a guest may still send, as a share of its room's.
    struct Share {
        double budget = kGuestBytesPerSecond;
        double budgetAt = 0;
    };
    struct Member {
        std::string room;
        std::uint16_t id = kHostId;
        // When the member last sent something of its own, tagged and fresh.
        double heard = 0;
        Bytes key;  // the member's own, for the tags on what it sends and on what it is given
        ReplayWindow numbers;
        std::uint64_t given = 0;  // the number of the last datagram that the relay gave it
        Bytes cookie;             // the one it joined with, which ends the relay's answers to its joins
        Share share;              // a guest's
    };

    Bytes Cookie(Address address, std::int64_t period, ByteSpan salt) const;
    bool HasProved(Address address, ByteSpan cookie, double now) const;
    // A member that joins again keeps its key and numbers, and is not taken for heard: a join may be a recording.
    void Enlist(Address from, const std::string& room, std::uint16_t id, double now, ByteSpan cookie);
    void SendJoined(Address to, std::uint16_t id, Address host, const Send& send) const;
    void Join(Address from, ByteReader& in, double now, std::int64_t wallTime, const Send& send);
    void Admit(Address from, const Ticket& ticket, ByteSpan cookie, double now, const Send& send);
    // False when there is no room to remember it, so that it would admit again.
    bool RememberUsed(ByteSpan cookie, std::int64_t account, double now);
    // Nothing unless the member tagged it and has not sent it before.
    std::optional<Opened> OpenFresh(Member& member, ByteSpan datagram);
    void Forward(Member& member, const Opened& data, std::size_t size, double now, const Send& send);
    // From the room's bytes, and a guest's from its share too: all or nothing.
    bool Spend(Room& room, Member& member, std::size_t bytes, double now);
    void Forget(Address address);
    // By value: the name may belong to a member that closing the room forgets.
    void Close(std::string room);

    Bytes ticketKey_;
    Bytes cookieKey_;
    std::unordered_map<std::string, Room> rooms_;
    // The room that each host's account holds open: an account has one room, as in the server's list.
    std::unordered_map<std::int64_t, std::string> hosted_;
    std::map<Address, Member> members_;
    // The cookies of the joins admitted while they hold, until when, and for whom; and how many each account has.
    struct UsedCookie {
        double until = 0;
        std::int64_t account = 0;
    };
    std::map<std::array<std::uint8_t, kCookieBytes>, UsedCookie> usedCookies_;
    std::unordered_map<std::int64_t, std::size_t> usedByAccount_;
    Counters counters_;
};

class Relay {
public:
    // Binds the UDP port (0: any that is free) on a numeric address, IPv4 or IPv6 (which hears IPv4 senders too), and
    // serves on a thread of its own until it is destroyed. Throws when the address or the port cannot be had.
    Relay(Bytes ticketKey, const std::string& address, int port);
    ~Relay();

    int Port() const { return port_; }
    const Counters& Count() const;

private:
    struct State;
    std::unique_ptr<State> state_;
    int port_ = 0;
};

}  // namespace gloam::relay
