// A lit frame of a real floor at 1280x720, against the least that any renderer must do for the same pixels: a quad
// for each thing in the world that the frame draws, in one blended draw call. The bare loop has no quads for the
// interface, so a frame with it is measured too, and one of the world alone.
#include "platform/render/draw_list.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/widgets/canvas.h"
#include "playtest/session.h"
#include "support/bare_blend.h"
#include "support/bench_world.h"

namespace gloam {
namespace {

constexpr Vec2i kScreen{1280, 720};

void LitFloor(benchmark::State& state, std::string scene, int depth, bool withInterface) {
    const files::TemporaryFolder data;
    PlaytestSession game({.dataFolder = data.Path(), .headless = true, .seed = 1});
    if (!Window::Open()) return state.SkipWithError(Window::Failure().c_str());
    Screen::SetResolution(kScreen.x, kScreen.y, false);
    game.Execute("set helloWorld 1");
    game.Execute(Format("set curDeep {0}", depth));
    game.Execute("scene " + scene);
    game.Execute("wait 1");
    // A few seconds in, the hero has walked into the floor and woken what is near.
    game.Execute("field CharacterWarrior(Clone) Character.Immortal true");
    game.Execute("bot 4 stay");

    const Ref<Camera> camera = Camera::Main();
    if (!camera) return state.SkipWithError("the floor has no camera");
    const Rect view = camera->WorldRect();
    BareBlend bare(view);
    for (const Renderer* renderer : DrawList::Gather(view, camera->cullingMask).renderers) {
        bare.AddQuad(renderer->Bounds(), {1, 1});
    }
    if (!withInterface) {
        for (Canvas* canvas : Canvas::InOrder()) canvas->Owner()->SetActive(false);
    }
    CompareFrameWith(state, bare);
    state.counters["quads"] = bare.Quads();
}
BENCHMARK_CAPTURE(LitFloor, water_cave_40, "floor_waterDung", 40, true)->Iterations(60)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LitFloor, water_cave_40_world, "floor_waterDung", 40, false)
    ->Iterations(60)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LitFloor, crypt_4, "floor_crypt", 4, true)->Iterations(60)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LitFloor, crypt_4_world, "floor_crypt", 4, false)->Iterations(60)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gloam
