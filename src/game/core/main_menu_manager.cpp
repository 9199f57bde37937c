/*
 * Decides at start-up where the player goes: on with a saved run, to the base, to the tutorial, or
 * through the choice of language to a search for earlier progress. StartUp checks the stored keys
 * and either opens a prompt or hands over to LoadNormal; LangButton starts the search, which asks
 * the cloud first and the device second. What is found waits in data until the load warning is
 * answered. The pad handling in OnFrame answers the prompts through the same methods that are
 * exposed to their buttons.
 */
#include "game/core/main_menu_manager.h"

#include "game/core/fading.h"
#include "game/core/file_based_prefs.h"
#include "game/core/progress_upgrades.h"
#include "game/core/run_keys.h"
#include "game/core/texts.h"
#include "game/player/key_binding.h"
#include "game/saving/cloud_data_manager.h"
#include "game/saving/dungeon_saving.h"
#include "game/saving/saving_data.h"
#include "game/ui/music_controller.h"
#include "game/ui/settings_manager.h"
#include "game/world/minimap_fow_controller.h"
#include "platform/animation/animator.h"
#include "platform/common/calendar.h"
#include "platform/common/text.h"
#include "platform/reflect/json.h"
#include "platform/render/screen.h"
#include "platform/storage/key_value_store.h"
#include "platform/widgets/widgets.h"

namespace gloam {
namespace {

using Prefs = FileBasedPrefs;

constexpr Vec2i kFirstResolution{1920, 1080};
constexpr float kTitleSeconds = 1;
constexpr float kLanguageFadeSpeed = 5;
constexpr float kPollSeconds = 0.1f;
constexpr int kMaxSignInPolls = 100;
constexpr int kMaxCloudPolls = 61;
constexpr int kStartingGems = 50;

bool HasBase() {
    return Prefs::GetInt("bld_base") != 0;
}

bool HasSavedRun() {
    // Flags without a base do not count: such a player gets the language choice through
    // LoadNormal.
    return HasBase() && (Prefs::GetInt("NeedLoading") == 1 || Prefs::GetInt("NeedLoadingAutosave") == 1);
}

void SignInAtStartUp() {
    if (Prefs::GetInt("set_logToGameServices", 1) != 1 || CloudDataManager::isAuthenticated()) return;
    try {
        CloudDataManager::Instance()->Login();
    } catch (const std::exception&) {
        // A failed login switches the setting off, so that start-up does not try again while it is
        // 0; LookForProgress logs in regardless of it.
        Prefs::SetInt("set_logToGameServices", 0);
    }
}

void RemoveWhatTheRunLeft() {
    for (const Ref<SceneObject>& hero : Scene::FindAllWithTag("Player")) Destroy(hero);
    if (MinimapFowController::Instance) Destroy(MinimapFowController::Instance->Owner());
}

void GoToTutorial() {
    Fading::LoadScene("_tutorial_light", false, true, true);
}

void GoToBase(bool useLoadingScreen) {
    Fading::LoadScene("Base", false, useLoadingScreen, true);
}

}  // namespace

REFLECT(MainMenuManager, Component) {
    FIELDS(BETA, CAMERA, LoadWarning, LoadTutorialWarn, LoadDungWarn, CheckInput, loadWarningText, langButtons,
           text_checkDataInCloud);
    METHODS(LangButton, NewGameButton, ChoseInputButton, ShowLoadWarning, LoadComplete, LoadDungConfirm, LoadDungCancel,
            ButtonSkipTutorial, ButtonStartTutorial);
}

void MainMenuManager::OnCreate() {
    for (const auto& hidden : {LoadWarning, LoadDungWarn, LoadTutorialWarn, text_checkDataInCloud->Owner()}) {
        hidden->SetActive(false);
    }
    if (Prefs::HasKey("lang")) SettingsManager::UpdateCurrentLocalization();
    SetLanguageButtonsAlpha(0);
}

Routine MainMenuManager::StartUp() {
    // The scene's storage notice asks first what becomes of a damaged store, and nothing is read or stored till then.
    if (KeyValueStore::Main().AwaitsChoice()) {
        co_await Until([] { return !KeyValueStore::Main().AwaitsChoice(); });
        // OnCreate looked for the language before the choice about the store was made, so it is
        // applied again from what the store holds now.
        if (Prefs::HasKey("lang")) SettingsManager::UpdateCurrentLocalization();
    }
    // A MusicController that already exists means that StartProcess can be skipped. Otherwise one
    // has to exist by the time StartProcess ends, as it is used below unchecked.
    if (MusicController::Instance) {
        MusicController::Instance->Init();
    } else {
        co_await StartProcess();
    }
    MusicController::Instance->ChangeState(MusicController::MUSIC_STATE::MAIN_MENU);
    RemoveWhatTheRunLeft();
    // Comes before the checks below, so that they read the upgraded keys.
    UpgradeStoredProgress();
    if (HasSavedRun()) {
        LoadDungWarn->SetActive(true);
    } else {
        LoadNormal();
    }
    HideInputChoice();
    CheckInput->SetActive(false);
}

Routine MainMenuManager::StartProcess() {
    Prefs::SetInt("needSync", 0);
    Prefs::SetInt("defRes_X", Screen::DisplaySize().x);
    Prefs::SetInt("defRes_Y", Screen::DisplaySize().y);
    SettingsManager::ApplyStoredResolution(kFirstResolution);
    Instantiate(CAMERA);
    for (const char* clock : {"lastRecipeTime", "leg_time", "ep_time"}) Prefs::SetFloat(clock, 0);
    CloudDataManager::CreateInstance();
    co_await RealSeconds(kTitleSeconds);
    if (!BETA) SignInAtStartUp();
}

void MainMenuManager::LoadNormal() {
    // Reached only with no saved run or after it was declined, so nothing is reset while its
    // prompt is open.
    RunKeys::Reset();
    Prefs::DeleteKey("prevLocation");
    Prefs::SetInt("badWordsCounter", 0);
    if (Prefs::GetInt("bld_base") <= 0) {
        SettingsManager::StaticResetAllSettings();
        languageFade_ = Start(FadeLanguageButtons(true));
    } else if (Prefs::GetInt("tutorialCheck") != 0) {
        GoToBase(true);
    } else {
        LoadTutorialWarn->SetActive(true);
    }
}

// One button changes per step, and each later one by more, which makes them a cascade.
Routine MainMenuManager::FadeLanguageButtons(bool show) {
    for (const Ref<Button>& button : langButtons) button->GetComponent<FadeGroup>()->interactable = show;
    Selection::Set(show ? langButtons.front()->Owner() : nullptr);
    const float direction = show ? 1 : -1;
    for (float alpha = show ? 0 : 1; show ? alpha < 1 : alpha > 0;) {
        for (int i = 0; i < Count(langButtons); ++i) {
            langButtons[i]->GetComponent<FadeGroup>()->alpha = Clamp01(alpha);
            // alpha is shared by all the buttons: the first adds nothing, the second one share,
            // the third two. At least two buttons are needed, or alpha would not move and the loop
            // would not end.
            alpha += direction * kLanguageFadeSpeed * Time::kStep * i;
            co_await PhysicsStep();
        }
    }
    // The buttons leave the loop at different alphas, so all are set to the final one.
    SetLanguageButtonsAlpha(show ? 1 : 0);
}

void MainMenuManager::SetLanguageButtonsAlpha(float alpha) {
    for (const Ref<Button>& button : langButtons) button->GetComponent<FadeGroup>()->alpha = alpha;
}

void MainMenuManager::LangButton(int index) {
    Prefs::SetInt("lang", index);
    Prefs::SetInt("Autosave", 1);
    // Two fades running at once would both write the same alphas.
    languageFade_.Stop();
    languageFade_ = Start(FadeLanguageButtons(false));
    SettingsManager::UpdateCurrentLocalization();
    if (HasBase() && Prefs::GetInt("tutorialCheck") == 1) {
        GoToBase(false);
    } else {
        Start(LookForProgress());
    }
}

// Asks the saved games, and failing an answer the device, whether this player has played before.
Routine MainMenuManager::LookForProgress() {
    co_await RealSeconds(kPollSeconds);
    if (!CloudDataManager::isAuthenticated()) CloudDataManager::Instance()->Login();
    text_checkDataInCloud->Owner()->SetActive(true);
    // Waits about 10 seconds at most: 100 polls of 0.1.
    for (int poll = 0; poll < kMaxSignInPolls && !CloudDataManager::isAuthenticated(); ++poll) {
        co_await RealSeconds(kPollSeconds);
    }

    if (CloudDataManager::isAuthenticated()) {
        // Set before the request, so that an answer given at once is accepted too and ends the
        // wait below.
        awaitingCloud_ = true;
        CloudDataManager::Instance()->LoadFromCloud([menu = Ref<MainMenuManager>(this)](const std::string& text) {
            // The answer may come after the menu is gone or the wait is over; both are ignored.
            if (menu && menu->awaitingCloud_) menu->ActionOnLoadFromCloud(text);
        });
        for (int poll = 0; poll < kMaxCloudPolls && awaitingCloud_; ++poll) {
            Log::Info("wait progress from cloud... {0:F1}", poll * kPollSeconds);
            co_await RealSeconds(kPollSeconds);
        }
        // False here means that ActionOnLoadFromCloud has answered and taken over. After 61 polls,
        // about 6 seconds, the flag is cleared instead, and a late answer cannot open a second
        // prompt.
        if (!std::exchange(awaitingCloud_, false)) co_return;
    }

    text_checkDataInCloud->Owner()->SetActive(false);
    OfferLocalSaveOrStartNew();
}

// A cloud that holds no progress leaves the device's own file to offer: a new game would write over that file.
void MainMenuManager::ActionOnLoadFromCloud(const std::string& cloudString) {
    text_checkDataInCloud->Owner()->SetActive(false);
    awaitingCloud_ = false;
    // Nothing saved there yet, as on a new player's first start: nothing to warn of.
    if (text::Trim(cloudString).empty()) return OfferLocalSaveOrStartNew();
    try {
        data = SavingDataClass::LoadFromCloud(cloudString);
    } catch (const DataError& failure) {
        // A copy that cannot be read is treated like an empty one: the device's file is tried
        // next.
        Log::Warning("The cloud copy is not offered: {0}", failure.what());
        return OfferLocalSaveOrStartNew();
    }
    OfferFoundProgress(*data);
}

void MainMenuManager::OfferLocalSaveOrStartNew() {
    ReadLocalSave();
    if (data) {
        OfferFoundProgress(*data);
    } else {
        NewGameStart(true);
    }
}

void MainMenuManager::ReadLocalSave() {
    try {
        data = SavingData::GetDATA();
    } catch (const std::exception& failure) {
        Log::Warning("{0}", failure.what());
        // Drops anything held from before, so that a failed read leads to a new game.
        data.reset();
    }
}

void MainMenuManager::OfferFoundProgress(const SavingDataClass& found) {
    loadWarningText->SetText(found.Describe("Settings/Account/LoadNewGame"));
    ShowLoadWarning(true);
}

void MainMenuManager::ShowLoadWarning(bool show) {
    LoadWarning->SetActive(show);
}

void MainMenuManager::LoadComplete() {
    // A second press during the scene change would import again.
    for (const Ref<Button>& button : LoadWarning->GetComponentsInChildren<Button>()) button->interactable = false;
    const Shared<SavingData> importer = SavingData::Load();
    // data is the save that the warning described; without one the importer is left to load by
    // itself.
    if (data) {
        importer->LoadConfirm(*data);
    } else {
        importer->LoadData();
    }
    SettingsManager::StaticResetAllSettings();
    // Starting the menu again lets StartUp judge the imported progress.
    Fading::LoadScene("mainMenu", false, false, true);
}

void MainMenuManager::NewGameStart(bool resetSettings) {
    if (resetSettings) SettingsManager::StaticResetAllSettings();
    // With bld_base at 1 the next start skips the languages, and LoadNormal shows the tutorial
    // prompt until tutorialCheck is set.
    for (const char* key : {"bld_war", "bld_base", "catacombs", "dirArrow", "autoTarget"}) Prefs::SetInt(key, 1);
    Prefs::SetInt("gems", kStartingGems);

    // The base's gold was last collected a year ago, so a new player finds it full.
    const DateTime now = Calendar::Now();
    Prefs::SetInt("year", now.year - 1);
    Prefs::SetInt("month", now.month);
    Prefs::SetInt("day", now.day);
    Prefs::SetInt("hour", now.hour);
    GoToTutorial();
}

void MainMenuManager::NewGameButton() {
    Prefs::SetInt("Autosave", 0);
    NewGameStart(true);
}

void MainMenuManager::ChoseInputButton(int i) {
    Prefs::SetInt("Autosave", 0);
    Prefs::SetInt("input", static_cast<int>(i == 1 ? InputTypes::GAMEPAD : InputTypes::PC));
    HideInputChoice();
    // The settings are not reset here, as the reset would come after the input type was stored.
    NewGameStart(false);
}

void MainMenuManager::HideInputChoice() {
    CheckInput->GetComponent<Animator>()->SetBool("Show", false);
}

// A run saved on a detour needs the floor it came from, which the scene change forgets.
void MainMenuManager::LoadDungConfirm() {
    const std::string scene = DungeonSaving::SceneToResume();
    if (scene != Prefs::GetString("loc")) Prefs::SetInt("helloFromGates", 0);
    // Read before LoadScene and written back after it, then saved at once; read later, it would be
    // lost.
    const std::string previous = Prefs::GetString("prevLocation");
    Log::Info("loc: {0}", scene);
    Log::Info("prevLoc: {0}", previous);
    Fading::LoadScene(scene, false, true, false);
    Prefs::SetString("prevLocation", previous);
    Prefs::ManualySave();
    Log::Info("new prevLoc: {0}", previous);
}

void MainMenuManager::LoadDungCancel() {
    LoadDungWarn->SetActive(false);
    // Left at 1, either flag would bring the prompt back at the next start of the menu.
    Prefs::SetInt("NeedLoading", 0);
    Prefs::SetInt("NeedLoadingAutosave", 0);
    LoadNormal();
}

void MainMenuManager::ButtonStartTutorial() {
    Prefs::SetInt("Endless", 0);
    GoToTutorial();
}

void MainMenuManager::ButtonSkipTutorial() {
    Prefs::SetInt("tutorialCheck", 1);
    GoToBase(false);
}

// The pad answers the first prompt that is visible, until one has been answered with a change of scene.
void MainMenuManager::OnFrame() {
    // An answered prompt can stay visible during the fade, so further presses are ignored once the
    // scene is being left.
    if (!KeyBinding::Instance || Fading::Instance->IsLeaving()) return;
    const InputDataTriggers& pressed = KeyBinding::Instance->InputData().WasPressed;
    const bool accept = pressed.Btn_A.triggered;
    const bool decline = pressed.Btn_B.triggered;
    if (!accept && !decline) return;

    if (LoadWarning->ActiveSelf()) {
        decline ? NewGameButton() : LoadComplete();
    } else if (LoadTutorialWarn->ActiveSelf()) {
        accept ? ButtonStartTutorial() : ButtonSkipTutorial();
    } else if (LoadDungWarn->ActiveSelf()) {
        accept ? LoadDungConfirm() : LoadDungCancel();
    }
}

}  // namespace gloam
