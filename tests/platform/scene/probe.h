// A component that writes its callbacks into a shared diary, and can be told to act in them.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

struct Probe : Component {
    static inline std::string diary;
    // The diary since the last call.
    static std::string Read() { return std::exchange(diary, {}); }

    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnFirstFrame() override { Note("first"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void Note(std::string what);

    int number = 0;
    std::vector<int> numbers;
    Ref<Probe> other;
    Ref<SceneObject> object;
    Event<int> event;
    std::map<std::string, std::function<void()>> reactions;
};

struct LoudProbe : Probe {
    float volume = 0;
};

}  // namespace gloam
