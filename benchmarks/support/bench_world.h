// What benchmarks share: a headless world, and timing for ratios measured within one run.
#pragma once

#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <cstdlib>
#include <string_view>

#include "bake/definitions.h"
#include "platform/common/files.h"
#include "platform/scene/app.h"
#include "platform/scene/scene.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define GLOAM_COUNTS_INSTRUCTIONS 1
#endif

namespace gloam {

struct BenchWorld {
    // Adds entries written as in a content file.
    static void AddContent(std::string yaml) { AddDefinitions({"content/benchmark.yaml", std::move(yaml)}); }

    files::TemporaryFolder data;
    App app{{.dataFolder = data.Path(), .headless = true, .seed = 1}};
};

// On the steady clock, and on this thread's processor clock, which leaves out the time that other work on a busy
// machine took the processor away.
struct Spent {
    double seconds = 0;
    double processorSeconds = 0;
};

inline double ThreadProcessorSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// Under callgrind started with --collect-atstart=no, GLOAM_COUNT=baseline or GLOAM_COUNT=subject has it count the
// instructions of that side of a comparison alone: `scripts/benchmark --instructions` divides the two, a ratio that no
// other work on the machine moves.
inline std::string_view CountedSide() {
    static const char* const side = std::getenv("GLOAM_COUNT");
    return side ? side : "";
}

// The processor clock, a system call, is read outside the steady clock's span, which stays as it was.
Spent SpentOn(const auto& work, [[maybe_unused]] std::string_view side = {}) {
#ifdef GLOAM_COUNTS_INSTRUCTIONS
    const bool counted = !side.empty() && side == CountedSide();
    if (counted) CALLGRIND_TOGGLE_COLLECT;
#endif
    const double processorStart = ThreadProcessorSeconds();
    const auto start = std::chrono::steady_clock::now();
    work();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const Spent spent{seconds, ThreadProcessorSeconds() - processorStart};
#ifdef GLOAM_COUNTS_INSTRUCTIONS
    if (counted) CALLGRIND_TOGGLE_COLLECT;
#endif
    return spent;
}

double SecondsOf(const auto& work) {
    return SpentOn(work).seconds;
}

// Runs both in turn, and reports as the counter "ratio" how many times longer the subject takes, and as "ratio_cpu"
// the same on this thread's processor clock: steadier on a busy machine, but blind to work on other threads.
void CompareWith(benchmark::State& state, const auto& baseline, const auto& subject) {
    Spent baselineSpent;
    Spent subjectSpent;
    for ([[maybe_unused]] auto _ : state) {
        const Spent before = SpentOn(baseline, "baseline");
        const Spent after = SpentOn(subject, "subject");
        baselineSpent.seconds += before.seconds;
        baselineSpent.processorSeconds += before.processorSeconds;
        subjectSpent.seconds += after.seconds;
        subjectSpent.processorSeconds += after.processorSeconds;
    }
    state.counters["ratio"] = subjectSpent.seconds / baselineSpent.seconds;
    state.counters["ratio_cpu"] = subjectSpent.processorSeconds / baselineSpent.processorSeconds;
    state.counters["subject_us"] = 1e6 * subjectSpent.seconds / static_cast<double>(state.iterations());
}

}  // namespace gloam
