// The running application: the content, the systems, the scene and the main loop. There is one at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/common/vec.h"
#include "platform/scene/memory_use.h"

namespace gloam {

struct AppOptions {
    // Empty means the pack that belongs to this program.
    std::string packFile;
    // Everything that is stored for the player lies below this folder.
    std::string dataFolder;
    // No window, sound device or real input device, and the network is loopback only: tests and playtests.
    bool headless = false;
    // A headless run that draws every frame into a real window all the same, so that a person can watch a playtest
    // as a player would see it. It stays the run it would be unwatched: the picture keeps the headless size, which
    // the window shows scaled, and input, sound and the network stay as a headless run has them.
    bool window = false;
    // The size of the screen when headless.
    Vec2i screenSize{1280, 720};
    // Makes the run repeatable: it decides all random draws, and the calendar starts at a fixed date.
    std::optional<std::uint64_t> seed;
};

class App {
public:
    // The length of a frame on the simulated clock.
    static constexpr double kSimulatedFrame = 1.0 / 60;

    // Starts with an empty scene. Throws when the pack cannot be read or a system cannot start.
    explicit App(AppOptions options);
    App(const App&) = delete;
    // Quits: sends OnAppQuit and destroys every object.
    ~App();

    // Runs frames on the real clock until Quit.
    void Run();
    void RunFrame(double realSeconds = kSimulatedFrame);

    static bool IsRunning();
    static const AppOptions& Options();
    // Ends the loop after this frame, unless a system holds the quit (the store, when it cannot save); the game then
    // learns of it through TakeHeldQuit().
    static void Quit();
    // Ends the loop after this frame whatever the systems would say.
    static void QuitAnyway();
    // True once after a quit was held.
    static bool TakeHeldQuit();
    static bool QuitRequested();
    // True from OnAppQuit on.
    static bool IsQuitting();

    // For the slow steps inside a frame, as building a scene or generating a floor: once the frame has gone on for a
    // few hundredths of a second, and as often again after that, lets the systems serve what waits outside (the
    // network's connections). Without an App, early in a frame, or while nothing waits, it does nothing. Cheap enough
    // to call per object.
    static void ServeMeanwhile();
    // Something outside that waits to be served meanwhile, as a network session's connections do, for as long as one
    // of these lives. While none does, ServeMeanwhile has nothing to serve and does not look at the clock, so that a
    // run without a session goes the same way however fast the machine runs it.
    class Waiting {
    public:
        Waiting();
        Waiting(const Waiting&) = delete;
        Waiting& operator=(const Waiting&) = delete;
        ~Waiting();
    };

    // The memory at the last change of scene, once the scene before had gone and what it held was given back, and
    // before the next was built: what the game keeps from one scene to the next. All 0 before the first change.
    static MemoryUse MemoryBetweenScenes();

    static bool HasFocus();
    // Tell the components of a change.
    static void SetFocus(bool focused);
    static void SetPaused(bool paused);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace gloam
