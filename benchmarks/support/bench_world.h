// What benchmarks share: a headless world, and timing for ratios measured within one run.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

#include "bake/definitions.h"
#include "platform/common/files.h"
#include "platform/scene/app.h"
#include "platform/scene/scene.h"

namespace gloam {

struct BenchWorld {
    // Adds entries written as in a content file.
    static void AddContent(std::string yaml) { AddDefinitions({"content/benchmark.yaml", std::move(yaml)}); }

    files::TemporaryFolder data;
    App app{{.dataFolder = data.Path(), .headless = true, .seed = 1}};
};

double SecondsOf(const auto& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Runs both in turn, and reports as the counter "ratio" how many times longer the subject takes.
void CompareWith(benchmark::State& state, const auto& baseline, const auto& subject) {
    double baselineSeconds = 0;
    double subjectSeconds = 0;
    for ([[maybe_unused]] auto _ : state) {
        baselineSeconds += SecondsOf(baseline);
        subjectSeconds += SecondsOf(subject);
    }
    state.counters["ratio"] = subjectSeconds / baselineSeconds;
    state.counters["subject_us"] = 1e6 * subjectSeconds / static_cast<double>(state.iterations());
}

}  // namespace gloam
