#include "platform/scene/app.h"

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>

#include "platform/common/calendar.h"
#include "platform/common/lasting_memory.h"
#include "platform/common/log.h"
#include "platform/common/random.h"
#include "platform/common/stop_signals.h"
#include "platform/common/time.h"
#include "platform/scene/content_library.h"
#include "platform/scene/pools.h"
#include "platform/scene/scheduler.h"
#include "platform/scene/stage.h"
#include "platform/scene/system_list.h"

namespace gloam {
namespace {

using Clock = std::chrono::steady_clock;

constexpr DateTime kRepeatableDate{2026, 6, 15, 12, 0, 0};
// Well within the few seconds after which a peer takes a silent one for gone, and seldom enough to cost nothing.
constexpr Clock::duration kMeanwhileInterval = std::chrono::milliseconds(25);
// After a scene load, by when the scene has built what its first frames build.
constexpr float kSettlingSeconds = 2;

struct Status {
    AppOptions options;
    MemoryUse memoryBetweenScenes;
    bool running = false;
    bool quitRequested = false;
    bool quitHeld = false;
    bool quitting = false;
    bool stopSignalSeen = false;
    bool focused = true;
    bool paused = false;
} status;

struct Meanwhile {
    const SystemList* systems = nullptr;
    Clock::time_point due;
    bool serving = false;
} meanwhile;
// How many App::Waiting live. Not the App's own: what waits may outlive one App and be let go in another.
std::atomic<int> waiting{0};

// The system asks the game to end: it quits as a player's quit would, saving what a quit saves. A quit that a system
// would hold, as the store does when it cannot save, cannot wait for the player's answer, since the system does not.
void QuitOnStopSignal() {
    const int signal = stop_signals::Received();
    if (signal == 0 || std::exchange(status.stopSignalSeen, true)) return;
    Log::Info("Asked by {0} to end, the game quits", stop_signals::Name(signal));
    App::Quit();
    if (status.quitRequested) return;
    Log::Warning("The game ends without having saved, since the system asked it to end");
    App::QuitAnyway();
}

}  // namespace

struct App::State {
    explicit State(const std::string& packFile) : library(packFile) {}
    // Objects, templates and assets may hold on to systems, so they go first.
    ~State() {
        stage.DestroyEverything();
        stage.Templates().clear();
        library.ReleaseAssets();
    }

    void LoadPendingScene();
    void GiveBackUnusedMemory();
    void GiveBackOnceSettled();
    void RunPhysicsSteps();

    ContentLibrary library;
    Stage stage;
    SystemList systems;
    float settledAt = -1;
};

void App::State::LoadPendingScene() {
    std::optional<std::string>& pending = stage.PendingScene();
    if (!pending) return;
    const std::string scene = std::move(*pending);
    pending.reset();
    stage.UnloadScene();
    systems.Call(&System::OnSceneUnloaded);
    GiveBackUnusedMemory();
    status.memoryBetweenScenes = MemoryUse::Read();
    ServeMeanwhile();
    stage.LoadScene(scene);
    systems.Call(&System::OnSceneLoaded, scene);
    ServeMeanwhile();
    stage.Broadcast([&](Component& component) {
        component.OnSceneLoaded(scene);
        ServeMeanwhile();
    });
    GiveBackUnusedMemory();
    settledAt = Time::RealNow() + kSettlingSeconds;
}

// A scene change frees much, and what the heap and the pools keep of it and the pages of the pack that earlier scenes
// read would otherwise add up over a long run, since every floor takes its memory at other places and the deeper
// floors are larger. All come back when needed: the pack's pages from the file, which the system keeps in its cache.
// Given back once the old scene has gone, so that the new one is built in memory of its own, then once it is built,
// and once more when it has settled, since its first frames build more of it, as a floor is generated.
void App::State::GiveBackUnusedMemory() {
    library.GetPack().ForgetReadPages();
    pools::GiveBackEmptySlabs();
    GiveBackVacantHandleSlots();
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

void App::State::GiveBackOnceSettled() {
    if (settledAt < 0 || Time::RealNow() < settledAt) return;
    settledAt = -1;
    GiveBackUnusedMemory();
}

void App::State::RunPhysicsSteps() {
    while (Time::NextPhysicsStep()) {
        stage.RunPhysicsStep();
        stage.RunFirstFrames();
        systems.Call(&System::PhysicsStep);
        Scheduler::ResumeAfterPhysicsStep();
    }
}

App::App(AppOptions options) {
    if (status.running) throw std::logic_error("an App is already running");
    if (options.packFile.empty()) options.packFile = Pack::DefaultFile();
    stop_signals::Install();
    Time::Reset();
    if (options.seed) {
        Random::MakeRepeatable(*options.seed);
        Calendar::Set(kRepeatableDate);
    }
    status = {.options = std::move(options), .running = true};
    try {
        state_ = std::make_unique<State>(status.options.packFile);
        state_->systems.StartAll();
        meanwhile = {.systems = &state_->systems, .due = Clock::now() + kMeanwhileInterval};
    } catch (...) {
        status.running = false;
        throw;
    }
}

App::~App() {
    status.quitting = true;
    state_->stage.Broadcast(&Component::OnAppQuit);
    state_->systems.Call(&System::OnQuit);
    meanwhile = {};
    state_.reset();
    status.running = false;
}

void App::Run() {
    for (Clock::time_point previous = Clock::now(); !status.quitRequested;) {
        const Clock::time_point now = Clock::now();
        RunFrame(std::chrono::duration<double>(now - std::exchange(previous, now)).count());
    }
}

void App::RunFrame(double realSeconds) {
    Stage& stage = state_->stage;
    const SystemList& systems = state_->systems;

    QuitOnStopSignal();
    Time::BeginFrame(realSeconds);
    meanwhile.due = Clock::now() + kMeanwhileInterval;
    systems.Call(&System::BeginFrame);
    state_->LoadPendingScene();
    stage.RunFirstFrames();
    state_->RunPhysicsSteps();

    systems.Call(&System::BeforeFrame);
    stage.RunFrame();
    Scheduler::ResumeAfterFrame();
    systems.Call(&System::AfterFrame);
    stage.RunLateFrame();
    stage.FlushDestroyed();
    systems.Call(&System::AfterLateFrame);

    systems.Call(&System::Draw);
    Scheduler::ResumeAtEndOfFrame();
    systems.Call(&System::EndFrame);
    stage.FlushDestroyed();
    state_->GiveBackOnceSettled();
}

void App::ServeMeanwhile() {
    if (waiting.load(std::memory_order_relaxed) == 0 || !meanwhile.systems || meanwhile.serving ||
        Clock::now() < meanwhile.due)
        return;
    meanwhile.serving = true;
    // Called amid loads of what lasts, while what it does is short-lived.
    const LastingMemory::Aside aside;
    meanwhile.systems->Call(&System::ServeMeanwhile);
    meanwhile.serving = false;
    meanwhile.due = Clock::now() + kMeanwhileInterval;
}

App::Waiting::Waiting() {
    waiting.fetch_add(1, std::memory_order_relaxed);
}

App::Waiting::~Waiting() {
    waiting.fetch_sub(1, std::memory_order_relaxed);
}

bool App::IsRunning() {
    return status.running;
}

const AppOptions& App::Options() {
    return status.options;
}

void App::Quit() {
    if (meanwhile.systems && meanwhile.systems->Any(&System::HoldsQuit)) {
        status.quitHeld = true;
        return;
    }
    status.quitRequested = true;
}

void App::QuitAnyway() {
    status.quitRequested = true;
}

bool App::TakeHeldQuit() {
    return std::exchange(status.quitHeld, false);
}

bool App::QuitRequested() {
    return status.quitRequested;
}

bool App::IsQuitting() {
    return status.quitting;
}

MemoryUse App::MemoryBetweenScenes() {
    return status.memoryBetweenScenes;
}

bool App::HasFocus() {
    return status.focused;
}

void App::SetFocus(bool focused) {
    if (std::exchange(status.focused, focused) == focused) return;
    Stage::Get().Broadcast([=](Component& component) { component.OnAppFocus(focused); });
}

void App::SetPaused(bool paused) {
    if (std::exchange(status.paused, paused) == paused) return;
    Stage::Get().Broadcast([=](Component& component) { component.OnAppPause(paused); });
}

}  // namespace gloam
