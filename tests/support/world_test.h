// The fixture of tests that need the world: the real systems and content, headless, on a simulated clock of 60 frames
// a second, with a fresh data folder and an empty scene. An error logged and not taken fails the test.
#pragma once

#include <gtest/gtest.h>

#include "platform/common/files.h"
#include "platform/scene/app.h"
#include "platform/scene/scene.h"

namespace gloam {

class WorldTest : public testing::Test {
public:
    void RunFrames(int count = 1);
    // One frame of another length.
    void RunFrame(float seconds);
    // Seconds of the real clock, so they pass during a pause too.
    void RunFor(float seconds);
    // Tells whether the condition came true in time.
    bool RunUntil(const std::function<bool()>& condition, float seconds = 10);

    // Runs the frame that loads it.
    void LoadScene(std::string_view name);
    Ref<SceneObject> Spawn(std::string_view templateName, Vec2 position = {});
    template <class T>
    Ref<T> Spawn(std::string_view templateName, Vec2 position = {}) {
        return Spawn(templateName, position)->GetComponent<T>();
    }
    // A new object with just this component.
    template <class T>
    Ref<T> Make(Vec2 position = {}) {
        const Ref<SceneObject> object = SceneObject::Create("Test");
        object->SetPosition(position);
        return object->AddComponent<T>();
    }

    // Adds entries written as in a content file; they may build on the real content.
    void AddContent(std::string_view yaml);
    // Quits and starts again on the same data folder. Static variables keep their values.
    void Restart();
    // The errors logged since the last call, which then no longer fail the test.
    std::vector<std::string> TakeErrors();
    const std::vector<std::string>& Warnings() const { return warnings_; }
    const std::string& DataFolder() const { return dataFolder_.Path(); }

protected:
    WorldTest();
    ~WorldTest() override;

private:
    // There is one from the fixture's start to its end, but while it restarts.
    App& RunningApp();

    files::TemporaryFolder dataFolder_;
    std::vector<std::string> errors_;
    std::vector<std::string> warnings_;
    Log::Sink previousSink_;
    std::optional<App> app_;
};

inline void PrintTo(Vec2 v, std::ostream* out) {
    *out << Format("({0}, {1})", v.x, v.y);
}
inline void PrintTo(Vec3 v, std::ostream* out) {
    *out << Format("({0}, {1}, {2})", v.x, v.y, v.z);
}

}  // namespace gloam
