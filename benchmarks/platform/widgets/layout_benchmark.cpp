#include "platform/render/screen.h"
#include "platform/widgets/widget.h"
#include "platform/widgets/widget_system.h"
#include "support/bench_world.h"

namespace gloam {
namespace {

// The gallery standing still against the same after a change of the screen's shape, which moves most widgets.
void StillScreen(benchmark::State& state) {
    BenchWorld world;
    Instantiate(Content::Template("gallery_window"), Instantiate(Content::Template("ui_canvas")))
        ->Find("UI")
        ->GetComponent<Widget>()
        ->anchor = Anchor::fill;
    bool wide = false;
    const auto reshape = [&] {
        wide = !wide;
        Screen::SetResolution(wide ? 1480 : 1280, wide ? 720 : 1024, false);
        WidgetSystem::LayOutCanvases();
    };
    CompareWith(state, reshape, &WidgetSystem::LayOutCanvases);
}
BENCHMARK(StillScreen)->Iterations(500);

}  // namespace
}  // namespace gloam
