// A brush stroke, with its frames, on the largest map and on the smallest. The target is a ratio near 1.
#include "game/editor/in_editor_camera_controller.h"
#include "game/editor/in_editor_manager.h"
#include "game/editor/in_editor_system.h"
#include "platform/input/virtual_input.h"
#include "platform/render/camera.h"
#include "support/bench_world.h"

namespace gloam {
namespace {

// Drags a wide brush along one row of a new map, undoes the stroke and repeats, through the same
// mouse input and frames that the editor handles in use. BrushStroke does this on a map of 26 by
// 26 and on one of 200 by 200, and divides the two times.
constexpr int kStrokes = 20;

double SecondsOfStrokes(App& app, int size, bool walls) {
    InEditor_Manager& editor = *InEditor_Manager::Instance;
    InEditor_System::Instance->CreateNewFile_Map(size, size, 0);
    InEditor_CameraController::Instance->Show({16, 11}, 10);
    editor.ChangeTilesMod(walls);
    editor.SelectTile(1);
    editor.SwitchBrushSize(2);
    // Frames outside the clock, so that the work of showing a new map isn't counted as painting.
    for (int frame = 0; frame < 60; ++frame) app.RunFrame();
    return SecondsOf([&] {
        for (int stroke = 0; stroke < kStrokes; ++stroke) {
            // x runs from 8 to 19, which is 12 frames with the button down. With the release frame
            // a stroke takes 13, so the 20 strokes take 260.
            for (float x = 8; x < 20; ++x) {
                VirtualInput::MoveMouse(Camera::Main()->WorldToScreen({x, 12}));
                if (x == 8) VirtualInput::Press(MouseButton::left);
                app.RunFrame();
            }
            VirtualInput::Release(MouseButton::left);
            app.RunFrame();
            // Puts the tiles back, so that the next stroke has the same cells to change.
            editor.Command_Undo();
        }
    });
}

void BrushStroke(benchmark::State& state, bool walls) {
    BenchWorld world;
    const Log::Sink previous = Log::Redirect([](Log::Level, std::string_view) {});
    Scene::Load("EDITOR_Scene");
    world.app.RunFrame();
    double small = 0, large = 0;
    for ([[maybe_unused]] auto _ : state) {
        small += SecondsOfStrokes(world.app, 26, walls);
        large += SecondsOfStrokes(world.app, 200, walls);
    }
    state.counters["ratio"] = large / small;
    // Counts the large map alone: ten iterations of 20 strokes divide its time by 200.
    state.counters["stroke_us"] = 1e6 * large / static_cast<double>(kStrokes * state.iterations());
    if (InEditor_Manager::Instance->HistoryCommands().empty()) state.SkipWithError("nothing was painted");
    Log::Redirect(previous);
}
BENCHMARK_CAPTURE(BrushStroke, floor, false)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(BrushStroke, walls, true)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace gloam
