// The scene components that stand beside the store.
#pragma once

#include <functional>

#include "platform/scene/scene.h"

namespace gloam {

class Label;
class WarningPopup;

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

// Tells the player that their progress cannot be saved, and asks what to do when it matters: when the game is to quit
// with progress that cannot be saved (try again, or quit without it), and when the store was found damaged at start
// (take its last good copy, or start anew).
class StorageNotice : public Component {
public:
    Ref<SceneObject> banner;
    Ref<Label> message;
    Ref<WarningPopup> question;

    // Asks the scene's notice; `lossTerm` says what quitting now loses, `retry` tries again (and asks again when that
    // fails too).
    static void AskBeforeQuitting(std::string_view lossTerm, std::function<void()> retry);

    void OnFrame() override;

private:
    void Ask(std::string lossTerm, std::function<void()> retry);
    void AskAboutDamage();
    void Chosen();

    bool askedAboutDamage_ = false;
};

}  // namespace gloam
