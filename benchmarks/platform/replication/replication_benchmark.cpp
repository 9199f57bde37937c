// What a host pays to keep one client up to date with 100 creatures. One iteration is one send, with its reception.
#include <benchmark/benchmark.h>

#include "../../../tests/support/net_mesh.h"
#include "game/net_schema/net_states.h"
#include "platform/replication/entity_binding.h"

namespace gloam {
namespace {

constexpr int kCreatures = 100;

// The argument is how many of the creatures move.
void ReplicateCreatures(benchmark::State& run) {
    NetMesh mesh(1);
    std::vector<ICreatureState*> creatures;
    creatures.reserve(kCreatures);
    for (int i = 0; i < kCreatures; ++i)
        creatures.push_back(&mesh[0].Get<ICreatureState>(mesh[0].Create<ICreatureState>()));
    auto step = [&, angle = 0.f]() mutable {
        angle += 10;
        for (int i = 0; i < kCreatures; ++i) {
            const float heading = i < run.range(0) ? angle : 0;
            const NetPose pose{Vec2(i, 20) + Vec2::FromAngle(heading), heading};
            creatures[i]->CreatureTransform.Write(wire::AsReceived(pose, ICreatureState::CreatureTransformRow));
            creatures[i]->Attributes.HP_cur = 30;
        }
        mesh.Tick();
    };
    for (int warmUp = 0; warmUp < 5; ++warmUp) step();

    mesh.bytesSent = 0;
    for ([[maybe_unused]] auto _ : run) step();
    run.counters["bytes_per_game_second"] = mesh.bytesSent / (run.iterations() * double{kNetSendSeconds});
}
BENCHMARK(ReplicateCreatures)->Arg(0)->Arg(10)->Arg(kCreatures)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gloam
