// What a fight costs on the wire. A host in this process and a guest in a second one meet through the real screens
// on loopback, the guest at 5 % loss and 100 ms, and the bot plays both heroes against the monsters of a floor.
#include "platform/common/files.h"
#include "platform/replication/net_session.h"
#include "platform/replication/network.h"
#include "playtest/session.h"
#include "support/bench_world.h"

namespace gloam {
namespace {

constexpr std::string_view kSetUp[] = {
    "peer start benchmarks/game/coop/fight_guest.txt",
    "include tests/playtests/coop/host_sets_out.txt",
    "peer meet arrival",
    "field CharacterWarrior(Clone) Character.hpMax 5000",
    "field CharacterWarrior(Clone) Character.HP 5000",
    "peer meet fight",
};

void FightOnline(benchmark::State& state) {
    files::TemporaryFolder data;
    PlaytestSession host({.dataFolder = data.Path(), .headless = true, .seed = 1});
    for (std::string_view line : kSetUp) host.Execute(line);

    NetTransport& transport = *NetSession::Current()->Transport();
    const uint64_t sentBefore = Network::BytesSent();
    const uint64_t receivedBefore = Network::BytesReceived();
    const uint64_t unsealedBefore = transport.LibraryBytesSent();
    const uint64_t datagramsBefore = transport.Links().DatagramsSent();
    double seconds = 0;
    for ([[maybe_unused]] auto _ : state) seconds += SecondsOf([&] { host.Execute("bot 20 stay"); });
    const double sent = static_cast<double>(Network::BytesSent() - sentBefore);
    const double received = static_cast<double>(Network::BytesReceived() - receivedBefore);
    const double unsealed = static_cast<double>(transport.LibraryBytesSent() - unsealedBefore);
    const double datagrams = static_cast<double>(transport.Links().DatagramsSent() - datagramsBefore);
    state.counters["entities"] = static_cast<double>(Network::Entities().size());
    host.Execute("peer meet done");
    host.Execute("peer end");

    state.counters["host_sent_bytes_per_second"] = sent / seconds;
    state.counters["host_received_bytes_per_second"] = received / seconds;
    // The same traffic as the library sent it, before the links sealed it.
    state.counters["host_unsealed_bytes_per_second"] = unsealed / seconds;
    state.counters["host_datagrams_per_second"] = datagrams / seconds;
}
BENCHMARK(FightOnline)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
}  // namespace gloam
