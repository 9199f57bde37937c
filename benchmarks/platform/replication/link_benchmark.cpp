// What the links cost: joining straight and through the relay, the delay that the relay adds, and how many rooms one
// relay process carries on one core. All of it on loopback, the relay in this process.
#include <benchmark/benchmark.h>
#include <sodium.h>

#include <ctime>
#include <thread>

#include "platform/replication/net_transport.h"
#include "platform/services/relay.h"
#include "platform/services/relay_ticket.h"
#include "support/bench_world.h"

namespace gloam {
namespace {

constexpr uint16_t kFirstPort = 46310;
constexpr int kRoundTrips = 200;
// A room at a typical fight, as FightOnline measured it: datagrams a second each way, and their mean size sealed.
constexpr double kFightDatagramsPerSecond = 30;
constexpr size_t kFightDatagramBytes = 71;

// Passes datagrams between the host and the relay only, so that the relay sees the host at this port and a guest that
// tries it straight hears nothing: the guest has to go through the relay.
class Forwarder {
public:
    Forwarder(const ENetAddress& relay) : relay_(relay) {}
    ENetAddress Address() const { return LocalAddress(true, socket_.Port()); }
    void Pump() {
        while (auto datagram = socket_.Receive()) {
            if (SameAddress(datagram->address, relay_)) {
                if (host_) socket_.Send(*host_, datagram->data);
            } else if (!host_ || SameAddress(datagram->address, *host_)) {
                host_ = datagram->address;
                socket_.Send(relay_, datagram->data);
            }
        }
    }

private:
    UdpSocket socket_{true};
    ENetAddress relay_;
    std::optional<ENetAddress> host_;
};

double ProcessorSecondsOf(const auto& work) {
    const auto now = [] {
        timespec time{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
        return static_cast<double>(time.tv_sec) + 1e-9 * static_cast<double>(time.tv_nsec);
    };
    const double start = now();
    work();
    return now() - start;
}

Bytes RandomKey() {
    Bytes key(relay::kTicketKeyBytes);
    if (sodium_init() < 0) throw std::runtime_error("Cannot start the cryptography library");
    randombytes_buf(key.data(), key.size());
    return key;
}

struct Party {
    explicit Party(bool throughRelay) {
        const ENetAddress relayAddress = LocalAddress(true, static_cast<uint16_t>(relayServer.Port()));
        forwarder.emplace(relayAddress);
        room = {.id = "bench", .port = 0, .publicKey = keys.PublicKey()};
        host = NetTransport::Listen(settings, keys, {});
        room.port = host->Port();
        const std::string endpoint = AddressText(throughRelay ? forwarder->Address() : relayAddress);
        host->Links().UseRelay(Format("{0}:{1}", endpoint, (throughRelay ? forwarder->Address() : relayAddress).port),
                               relay::SignTicket({.room = "bench", .host = true, .expires = time(nullptr) + 60}, key));
        Until([&] { return host->Links().PublicPort().has_value(); });
        guestTicket = relay::SignTicket({.room = "bench", .account = 2, .expires = time(nullptr) + 60}, key);
        relayEndpoint = Format("{0}:{1}", AddressText(relayAddress), relayAddress.port);
        // Straight, the guest dials the host; else an address where nobody answers.
        dialled = throughRelay ? LocalAddress(true, silent.Port()) : LocalAddress(true, host->Port());
    }

    // Returns once both are connected.
    void Join() {
        guest = NetTransport::Dial(settings, room, dialled);
        guest->Links().UseRelay(relayEndpoint, guestTicket);
        bool hostIn = false, guestIn = false;
        Until([&] {
            Turn([&](bool atHost, const NetTransport::Arrival& arrival) {
                if (arrival.kind != NetTransport::Arrival::Kind::connected) return;
                (atHost ? hostIn : guestIn) = true;
                if (atHost) guestPeer = arrival.peer;
            });
            return hostIn && guestIn;
        });
    }

    void Turn(const std::function<void(bool atHost, const NetTransport::Arrival&)>& heard) {
        for (NetTransport* side : {host.get(), guest.get()}) {
            side->Poll();
            while (const auto arrival = side->Next()) heard(side == host.get(), *arrival);
            side->Flush();
        }
        forwarder->Pump();
    }

    void Until(const std::function<bool()>& done) {
        for (const double end = NetNow() + 20; !done();) {
            if (NetNow() > end) throw std::runtime_error("the party did not meet");
            if (host && !guest) host->Poll(), host->Flush(), forwarder->Pump();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }

    NetSettings settings{.firstPort = kFirstPort, .loopbackOnly = true};
    Bytes key = RandomKey();
    relay::Relay relayServer{key, "127.0.0.1", 0};
    std::optional<Forwarder> forwarder;
    RoomKeys keys;
    NetRoom room;
    UdpSocket silent{true};
    std::unique_ptr<NetTransport> host, guest;
    NetPeer guestPeer = NetPeer::none;
    Bytes guestTicket;
    std::string relayEndpoint;
    ENetAddress dialled{};
};

// The argument is 1 for the relay. A guest waits a few seconds for a straight answer before it tries the relay.
void JoinARoom(benchmark::State& state) {
    double seconds = 0;
    for ([[maybe_unused]] auto _ : state) {
        Party party(state.range(0) == 1);
        seconds += SecondsOf([&] { party.Join(); });
        if (party.guest->PathOf(NetPeer::host) != (state.range(0) ? NetPath::relayed : NetPath::direct)) {
            state.SkipWithError("the guest came the other way");
        }
    }
    state.counters["join_seconds"] = seconds / static_cast<double>(state.iterations());
}
BENCHMARK(JoinARoom)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kSecond)->UseRealTime();

// A reliable message there and back, straight and through the relay, in one run.
void RelayDelay(benchmark::State& state) {
    const auto roundTrip = [](Party& party) {
        int answered = 0;
        const Bytes message(40, 1);
        const double seconds = SecondsOf([&] {
            for (int i = 0; i < kRoundTrips; ++i) {
                party.guest->Send(NetPeer::host, NetDelivery::reliable, message);
                party.guest->Flush();
                const int before = answered;
                while (answered == before) {
                    party.Turn([&](bool atHost, const NetTransport::Arrival& arrival) {
                        if (arrival.kind != NetTransport::Arrival::Kind::message) return;
                        if (atHost) return party.host->Send(party.guestPeer, NetDelivery::reliable, message);
                        ++answered;
                    });
                }
            }
        });
        return seconds / kRoundTrips;
    };
    Party straight(false), relayed(true);
    straight.Join();
    relayed.Join();
    double straightSeconds = 0, relayedSeconds = 0;
    for ([[maybe_unused]] auto _ : state) {
        straightSeconds += roundTrip(straight);
        relayedSeconds += roundTrip(relayed);
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["straight_round_trip_us"] = 1e6 * straightSeconds / runs;
    state.counters["relayed_round_trip_us"] = 1e6 * relayedSeconds / runs;
    state.counters["added_us_each_way"] = 1e6 * (relayedSeconds - straightSeconds) / runs / 2;
}
BENCHMARK(RelayDelay)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

// The relay's whole work for one datagram, its two system calls included, and from that the rooms that one core
// carries at a fight's traffic. Rooms, each with a host and a guest, take turns. The time is the thread's own on the
// processor, so that a busy machine does not count against the relay.
void RelayCapacity(benchmark::State& state) {
    const auto roomCount = static_cast<int>(state.range(0));
    Bytes key(relay::kTicketKeyBytes, 3);
    relay::Rooms rooms(key);
    UdpSocket relaySocket(true), peers(true);
    std::vector<relay::Address> hosts, guests;
    std::vector<Bytes> guestKeys;
    std::vector<std::uint64_t> guestNumbers(roomCount);
    // Members join as the relay's rules have them; their datagrams then come from the one socket below, so each is
    // given the address of a member by hand.
    for (int i = 0; i < roomCount; ++i) {
        const std::string name = Format("room{0}", i);
        for (const bool host : {true, false}) {
            const relay::Address member{0x0A000000u + static_cast<uint32_t>(2 * i + host), 4000};
            // An account holds one room open at the relay: each member is an account of its own.
            const Bytes ticket = relay::SignTicket(
                {.room = name, .host = host, .account = 2 * i + host + 1, .expires = time(nullptr) + 600}, key);
            Bytes cookie, memberKey;
            rooms.Take(member, relay::Join({}, ticket), 1, time(nullptr),
                       [&](relay::Address, ByteSpan answer) { cookie.assign(answer.begin() + 1, answer.end()); });
            rooms.Take(member, relay::Join(cookie, ticket), 1, time(nullptr), [&](relay::Address to, ByteSpan answer) {
                if (to != member || answer[0] != static_cast<uint8_t>(relay::Kind::joined)) return;
                ByteReader in(answer.subspan(1));
                memberKey = relay::ReadJoined(in).key;
            });
            if (!host) guestKeys.push_back(memberKey);
            (host ? hosts : guests).push_back(member);
        }
    }
    const ENetAddress relayAddress = LocalAddress(true, relaySocket.Port());
    const ENetAddress peersAddress = LocalAddress(true, peers.Port());
    constexpr int kBatch = 64;
    double seconds = 0;
    int turn = 0;
    const Bytes payload(kFightDatagramBytes, 7);
    for ([[maybe_unused]] auto _ : state) {
        for (int i = 0; i < kBatch; ++i) {
            const int room = (turn + i) % roomCount;
            peers.Send(relayAddress, relay::DataTo(relay::kHostId, ++guestNumbers[room], payload, guestKeys[room]));
        }
        seconds += ProcessorSecondsOf([&] {
            for (int i = 0; i < kBatch; ++i) {
                std::optional<UdpSocket::Datagram> datagram;
                while (!(datagram = relaySocket.Receive())) {
                }
                const relay::Address from = guests[turn++ % roomCount];
                // As many datagrams a second as at a fight in each room, so that no room runs over its budget.
                const double now = 2 + turn / (kFightDatagramsPerSecond * roomCount);
                rooms.Take(from, datagram->data, now, time(nullptr),
                           [&](relay::Address, ByteSpan out) { relaySocket.Send(peersAddress, out); });
            }
        });
        while (peers.Receive()) {
        }
    }
    const double perDatagram = seconds / (static_cast<double>(state.iterations()) * kBatch);
    state.counters["datagram_us"] = 1e6 * perDatagram;
    state.counters["rooms_per_core"] = 1 / (perDatagram * 2 * kFightDatagramsPerSecond);
    if (rooms.Count().forwarded != static_cast<std::uint64_t>(turn)) state.SkipWithError("not all was forwarded");
}
BENCHMARK(RelayCapacity)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gloam
