// The first scene, and the one a run returns through. It does what must happen once per process and then routes the
// player: to a saved run, to the base, or through the choice of language to a found save or a new game.
#pragma once

#include "game/saving/saving_data_class.h"
#include "platform/scene/scene.h"

namespace gloam {

class Button;
class Label;

class MainMenuManager : public Component {
public:
    bool BETA = false;  // Skips the sign-in at start-up.
    Ref<SceneObject> CAMERA;
    Ref<SceneObject> LoadWarning, LoadTutorialWarn, LoadDungWarn, CheckInput;
    Ref<Label> loadWarningText;
    std::vector<Ref<Button>> langButtons;  // By language; each has a FadeGroup.
    Ref<Label> text_checkDataInCloud;

    std::optional<SavingDataClass> data;  // The progress found in the saved games or on the device.

    void LangButton(int index);
    void NewGameButton();
    void ChoseInputButton(int i);
    void ShowLoadWarning(bool show);
    void LoadComplete();
    void LoadDungConfirm();
    void LoadDungCancel();
    void ButtonSkipTutorial();
    void ButtonStartTutorial();
    void ActionOnLoadFromCloud(const std::string& cloudString);

    void OnCreate() override;
    void OnFirstFrame() override { Start(StartUp()); }
    void OnFrame() override;

private:
    Routine StartUp();
    Routine StartProcess();
    void LoadNormal();
    Routine FadeLanguageButtons(bool show);
    void SetLanguageButtonsAlpha(float alpha);
    Routine LookForProgress();
    // Leaves `data` empty when the device has no progress, or none that can be read.
    void ReadLocalSave();
    void OfferFoundProgress(const SavingDataClass& found);
    // The device's own progress file when it has one that can be read, else a new game.
    void OfferLocalSaveOrStartNew();
    void NewGameStart(bool resetSettings);
    void HideInputChoice();

    RoutineHandle languageFade_;
    bool awaitingCloud_ = false;
};

}  // namespace gloam
