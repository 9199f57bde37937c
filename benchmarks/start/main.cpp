// The game's start, up to its first menu frame: the game's own libraries and main menu, drawn in an offscreen window
// and without a sound device. It prints the moment that frame is finished on the system-wide monotonic clock and
// quits, so that the caller can time it from before the exec.
#include <time.h>

#include <cstdio>

#include "platform/common/files.h"
#include "platform/render/frame.h"
#include "platform/render/window.h"
#include "platform/scene/app.h"
#include "platform/scene/scene.h"

int main() {
    using namespace gloam;
    try {
        const files::TemporaryFolder data;
        App app({.dataFolder = data.Path(), .headless = true});
        if (!Window::Open()) throw std::runtime_error(Window::Failure());
        Scene::Load("mainMenu");
        app.RunFrame();
        SystemOf<Frame>().Compose();
        gpu::Finish();
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::printf("%lld\n", static_cast<long long>(now.tv_sec) * 1'000'000'000 + now.tv_nsec);
        std::fflush(stdout);
        return 0;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        return 1;
    }
}
