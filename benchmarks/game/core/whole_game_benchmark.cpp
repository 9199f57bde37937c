// The game as a whole, without drawing: how soon it is up, and what a floor costs.
#include <unistd.h>

#include <fstream>

#include "game/actors/character.h"
#include "game/core/file_based_prefs.h"
#include "game/core/game_manager.h"
#include "support/bench_world.h"

namespace gloam {
namespace {

constexpr int kFrames = 1800;

double ResidentMegabytes() {
    long pages = 0;
    std::ifstream("/proc/self/statm") >> pages >> pages;
    return 1e-6 * static_cast<double>(pages * sysconf(_SC_PAGESIZE));
}

void ReachTheMenu(benchmark::State& state) {
    for ([[maybe_unused]] auto _ : state) {
        BenchWorld world;
        Scene::Load("mainMenu");
        world.app.RunFrame();
    }
}
BENCHMARK(ReachTheMenu)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The hero stands beside a monster, and is kept alive through the fight that follows.
void PlayAFloor(benchmark::State& state) {
    BenchWorld world;
    FileBasedPrefs::SetInt("curDeep", 4);
    Scene::Load("floor_crypt");
    for (int frame = 0; frame < 60; ++frame) world.app.RunFrame();
    const Ref<Character> hero = GameManager::Instance->Player_Mine();
    hero->Owner()->SetPosition(GameManager::Instance->mobsGo.back()->Position());

    double total = 0;
    double longest = 0;
    for ([[maybe_unused]] auto _ : state) {
        hero->SetHP_cur(hero->HP_max());
        const double seconds = SecondsOf([&] { world.app.RunFrame(); });
        total += seconds;
        longest = std::max(longest, seconds);
    }
    state.counters["times_real_time"] = kFrames * App::kSimulatedFrame / total;
    state.counters["longest_frame_ms"] = 1000 * longest;
    state.counters["resident_MB"] = ResidentMegabytes();
}
BENCHMARK(PlayAFloor)->Unit(benchmark::kMicrosecond)->Iterations(kFrames);

}  // namespace
}  // namespace gloam
