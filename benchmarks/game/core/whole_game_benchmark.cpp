// The game as a whole: how soon it is up, and what a floor costs without drawing.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <fstream>

#include "game/actors/character.h"
#include "game/core/game_manager.h"
#include "platform/common/files.h"
#include "playtest/session.h"
#include "support/bench_world.h"
#include "support/frame_clock.h"

namespace gloam {
namespace {

constexpr float kSecondsOfPlay = 60;

double ResidentMegabytes() {
    long pages = 0;
    std::ifstream("/proc/self/statm") >> pages >> pages;
    return 1e-6 * static_cast<double>(pages * sysconf(_SC_PAGESIZE));
}

double MonotonicSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// Starts the program and returns how long it took to print the moment of its first frame, or a negative number when it
// failed.
double SecondsToFirstMenuFrame(const std::string& program) {
    int channel[2];
    if (pipe2(channel, O_CLOEXEC) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, channel[1], STDOUT_FILENO);
    char* const arguments[] = {const_cast<char*>(program.c_str()), nullptr};
    const double start = MonotonicSeconds();
    pid_t child = 0;
    const int failure = posix_spawn(&child, program.c_str(), &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(channel[1]);
    std::string printed;
    char buffer[64];
    for (ssize_t count; failure == 0 && (count = read(channel[0], buffer, sizeof buffer)) > 0;)
        printed.append(buffer, static_cast<std::size_t>(count));
    close(channel[0]);
    int status = 0;
    if (failure == 0) waitpid(child, &status, 0);
    if (failure != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || printed.empty()) return -1;
    return 1e-9 * std::stod(printed) - start;
}

// From before the exec to the end of the first menu frame, with the game's content pack and an offscreen window. The
// bare start, a window with one blended quad, runs beside each, and "ratio" is the game's start over it.
void ReachTheMenu(benchmark::State& state) {
    const std::string program = files::ProgramFolder() + "/first_menu_frame";
    const std::string bare = files::ProgramFolder() + "/bare_first_frame";
    double longest = 0;
    double gameSeconds = 0;
    double bareSeconds = 0;
    for ([[maybe_unused]] auto _ : state) {
        const double bareStart = SecondsToFirstMenuFrame(bare);
        const double seconds = SecondsToFirstMenuFrame(program);
        if (seconds < 0) return state.SkipWithError("the start-up program failed");
        if (bareStart < 0) return state.SkipWithError("the bare start-up program failed");
        state.SetIterationTime(seconds);
        longest = std::max(longest, seconds);
        gameSeconds += seconds;
        bareSeconds += bareStart;
    }
    state.counters["longest_ms"] = 1000 * longest;
    state.counters["bare_ms"] = 1000 * bareSeconds / static_cast<double>(state.iterations());
    state.counters["ratio"] = gameSeconds / bareSeconds;
}
BENCHMARK(ReachTheMenu)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// The bot plays a floor as an immortal hero: it walks, opens, picks up and fights whatever it meets.
void PlayAFloor(benchmark::State& state, std::string scene, int depth) {
    const files::TemporaryFolder data;
    PlaytestSession game({.dataFolder = data.Path(), .headless = true, .seed = 1});
    game.Execute("set helloWorld 1");
    game.Execute(Format("set curDeep {0}", depth));
    game.Execute("scene " + scene);
    game.Execute("wait 1");
    game.Execute("field CharacterWarrior(Clone) Character.Immortal true");
    const Ref<Character> hero = GameManager::Instance->Player_Mine();
    const int killsBefore = hero->GetKilledMobsSum();

    FrameClock::Reset();
    for ([[maybe_unused]] auto _ : state) game.Execute(Format("bot {0} stay", kSecondsOfPlay));
    const double simulatedSeconds = FrameClock::frames * App::kSimulatedFrame;
    state.counters["times_real_time"] = simulatedSeconds / FrameClock::seconds;
    state.counters["times_real_time_cpu"] = simulatedSeconds / FrameClock::processorSeconds;
    state.counters["longest_frame_ms"] = 1000 * FrameClock::longestSeconds;
    state.counters["longest_frame_cpu_ms"] = 1000 * FrameClock::longestProcessorSeconds;
    state.counters["resident_MB"] = ResidentMegabytes();
    state.counters["kills"] = hero->GetKilledMobsSum() - killsBefore;
}
// A typical floor, and one of the costliest: a deep cave, large and crowded.
BENCHMARK_CAPTURE(PlayAFloor, crypt_4, "floor_crypt", 4)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);
BENCHMARK_CAPTURE(PlayAFloor, water_cave_40, "floor_waterDung", 40)
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace
}  // namespace gloam
