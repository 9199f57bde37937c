#include "game/core/file_based_prefs.h"
#include "game/generation/generation.h"
#include "support/bench_world.h"

namespace gloam {
namespace {

// The largest floors, generated and populated, against the same scene manager and interface in a bare room.
// "subject_us" is the whole load, of which the generator is meant to take under 100 ms.
void LoadDeepFloor(benchmark::State& state, std::string scene) {
    const Log::Sink sink = Log::Redirect([](Log::Level, std::string_view) {});
    BenchWorld world;
    FileBasedPrefs::SetInt("helloWorld", 1);
    FileBasedPrefs::SetInt("curDeep", 60);
    FileBasedPrefs::SetInt("ObsidianTowerMode", 1);
    FileBasedPrefs::SetInt("towerMods_LocationsGiant", 3);
    const auto load = [&](std::string_view name) {
        Scene::Load(name);
        world.app.RunFrame(0);
    };
    load(scene);
    CompareWith(
        state, [&] { load("test_arena"); }, [&] { load(scene); });
    Log::Redirect(sink);
}
BENCHMARK_CAPTURE(LoadDeepFloor, rooms, "floor_ruins")->Iterations(20);
BENCHMARK_CAPTURE(LoadDeepFloor, cave, "floor_waterDung")->Iterations(20);

}  // namespace

}  // namespace gloam
