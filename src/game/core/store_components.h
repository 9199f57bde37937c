// The scene components that stand beside the store.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class Label;

// Flushes the store whenever the application quits, pauses or changes focus. The first one outlives all scenes.
class FileBasedPrefsQuitListener : public Component {
public:
    static inline Ref<FileBasedPrefsQuitListener> Instance;

    void OnCreate() override;
    void OnAppFocus(bool focused) override;
    void OnAppPause(bool paused) override;
    void OnAppQuit() override;
};

// Hides its object while a stored counter is below a threshold.
class FileBasedPrefs_Tool : public Component {
public:
    std::string IntPrefs;
    int IntValue = 0;

    void OnEnable() override;
};

// Tells the player that their progress was found damaged, or cannot be saved.
class StorageNotice : public Component {
public:
    Ref<SceneObject> banner;
    Ref<Label> message;

    void OnFrame() override;
};

}  // namespace gloam
