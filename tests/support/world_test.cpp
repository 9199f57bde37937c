#include "support/world_test.h"

#include "bake/definitions.h"
#include "platform/replication/net_settings.h"
#include "playtest/ports.h"

namespace gloam {
namespace {

int FramesIn(float seconds) {
    return RoundToInt(seconds / static_cast<float>(App::kSimulatedFrame));
}

}  // namespace

WorldTest::WorldTest() {
    // A test that hosts must find a free port whatever else hosts on this machine: other tests of the suite, other
    // suites, or the game itself.
    NetSettings::Current() = {.firstPort = OwnTestPorts()};
    previousSink_ = Log::Redirect([this](Log::Level level, std::string_view line) {
        if (level == Log::Level::Error) errors_.emplace_back(line);
        if (level == Log::Level::Warning) warnings_.emplace_back(line);
    });
    Restart();
}

WorldTest::~WorldTest() {
    app_.reset();
    Log::Redirect(std::move(previousSink_));
    for (const std::string& error : std::set(errors_.begin(), errors_.end())) ADD_FAILURE() << "Logged: " << error;
}

void WorldTest::Restart() {
    app_.reset();
    app_.emplace(AppOptions{.dataFolder = dataFolder_.Path(), .headless = true, .seed = 1});
}

App& WorldTest::RunningApp() {
    if (!app_) throw std::logic_error("the game runs frames while it restarts");
    return *app_;
}

void WorldTest::RunFrames(int count) {
    App& app = RunningApp();
    for (int frame = 0; frame < count; ++frame) app.RunFrame();
}

void WorldTest::RunFrame(float seconds) {
    RunningApp().RunFrame(seconds);
}

void WorldTest::RunFor(float seconds) {
    RunFrames(FramesIn(seconds));
}

bool WorldTest::RunUntil(const std::function<bool()>& condition, float seconds) {
    for (int frame = 0; frame < FramesIn(seconds); ++frame) {
        if (condition()) return true;
        RunFrames();
    }
    return condition();
}

void WorldTest::LoadScene(std::string_view name) {
    Scene::Load(name);
    RunFrames();
}

Ref<SceneObject> WorldTest::Spawn(std::string_view templateName, Vec2 position) {
    const Ref<SceneObject> original = Content::Template(templateName);
    if (!original) throw std::invalid_argument(Format("there is no template \"{0}\"", templateName));
    return Instantiate(original, position);
}

void WorldTest::AddContent(std::string_view yaml) {
    AddDefinitions({"content/test.yaml", std::string(yaml)});
}

std::vector<std::string> WorldTest::TakeErrors() {
    return std::exchange(errors_, {});
}

}  // namespace gloam
