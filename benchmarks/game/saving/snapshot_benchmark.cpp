// Saving the largest floor, flush included. The target is 50 ms.
#include "game/core/file_based_prefs.h"
#include "game/core/game_manager.h"
#include "game/saving/saving_data.h"
#include "support/bench_world.h"

namespace gloam {
namespace {

void SaveTheLargestFloor(benchmark::State& state) {
    BenchWorld world;
    world.AddContent(
        "scene largest: {base: floor_catacombs, children: {GameManager/Generation: {GenerationManager: {width: giant, "
        "height: giant}}}}");
    FileBasedPrefs::SetInt("curDeep", 30);
    Scene::Load("largest");
    for ([[maybe_unused]] auto _ : state) {
        // Things move between saves, so that there is something to flush.
        state.PauseTiming();
        for (int frame = 0; frame < 10; ++frame) world.app.RunFrame();
        state.ResumeTiming();
        GameManager::Instance->AutoSave();
        FileBasedPrefs::ManualySave();
    }
    state.counters["kB"] = FileBasedPrefs::GetString("dungData_objData").size() / 1000.0;
    // What an account on the back-end keeps is sized from these: the whole snapshot, and the save document with it.
    std::size_t snapshot = 0;
    for (const char* key : {"dungData_data", "dungData_objData", "dungData_mobsData", "dungData_invData"}) {
        snapshot += FileBasedPrefs::GetString(key).size();
    }
    state.counters["snapshot_kB"] = snapshot / 1000.0;
    state.counters["document_kB"] = SavingData::Load()->GameDataToString().size() / 1000.0;
}
BENCHMARK(SaveTheLargestFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace
}  // namespace gloam
