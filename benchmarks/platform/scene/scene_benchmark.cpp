// The costs of the object model, each as a multiple of a plain call.
#include "platform/scene/scheduler.h"
#include "support/bench_world.h"

namespace gloam {
namespace {

constexpr int kCount = 1000;

struct Counter : Component {
    // Kept out of line, and its result forced to be computed, so that the baseline loop pays for a
    // real call per counter instead of being folded away.
    [[gnu::noinline]] void Tick() { benchmark::DoNotOptimize(++ticks); }
    Routine TickEveryStep() {
        // Tick stands in the loop's increment, so a count comes only after a wait has ended, and
        // each resume costs one call plus the switch.
        for (;; Tick()) co_await PhysicsStep();
    }

    int ticks = 0;
    // Tick never reads it. The template points it at the parent in each of 19 parts, which gives
    // the copy references to carry.
    Ref<SceneObject> target;
};

struct Counters : BenchWorld {
    Counters() {
        for (int i = 0; i < kCount; ++i) {
            handles.push_back(SceneObject::Create("Counter")->AddComponent<Counter>());
            pointers.push_back(handles.back().Get());
        }
    }
    auto PlainCalls() {
        return [this] { std::ranges::for_each(pointers, &Counter::Tick); };
    }

    std::vector<Ref<Counter>> handles;
    std::vector<Counter*> pointers;
};

void RefDereference(benchmark::State& state) {
    Counters world;
    CompareWith(state, world.PlainCalls(), [&] {
        for (const Ref<Counter>& counter : world.handles) counter->Tick();
    });
}
BENCHMARK(RefDereference);

void RoutineResume(benchmark::State& state) {
    Counters world;
    // Each routine waits again after its tick, so every timed pass finds the same 1000 to resume.
    for (Counter* counter : world.pointers) counter->Start(counter->TickEveryStep());
    CompareWith(state, world.PlainCalls(), Scheduler::ResumeAfterPhysicsStep);
}
BENCHMARK(RoutineResume);

void InstantiateTwentyObjects(benchmark::State& state) {
    BenchWorld world;
    // One root and 19 parts, each with a Counter, make the twenty objects.
    world.AddContent("template twenty: {Counter: {}, children: {Part: {repeat: 19, Counter: {target: ..}}}}");
    const Ref<SceneObject> original = Content::Template("twenty");
    for ([[maybe_unused]] auto _ : state) {
        const Ref<SceneObject> copy = Instantiate(original);
        // Destroying the copy and running a frame stay outside the measured time.
        state.PauseTiming();
        Destroy(copy);
        world.app.RunFrame();
        state.ResumeTiming();
    }
}
BENCHMARK(InstantiateTwentyObjects)->Unit(benchmark::kMicrosecond);

void BootTheWorld(benchmark::State& state) {
    for ([[maybe_unused]] auto _ : state) const BenchWorld world;
}
BENCHMARK(BootTheWorld)->Unit(benchmark::kMillisecond);

}  // namespace

REFLECT(Counter, Component) {
    FIELDS(ticks, target);
}

}  // namespace gloam
