/*
 * Runs the arrival at the base, the departure to the next scene, the exit from the game and the
 * reset of progress. OnCreate fills the screens while `initialized` is still false; OnFirstFrame
 * then autosaves, offers the quests, sets that flag and clears away the last run. ButNext,
 * ButResetAll and OnAppQuit first credit the pieces still in flight, so that their money is not
 * left out of what follows.
 */
#include "game/base/base_manager.h"

#include "game/base/building.h"
#include "game/coop/dungeon_network_manager.h"
#include "game/coop/lobby_manager.h"
#include "game/core/fading.h"
#include "game/core/file_based_prefs.h"
#include "game/saving/backend_login.h"
#include "game/saving/dungeon_saving.h"
#include "game/ui/menu_tools.h"
#include "game/ui/records_screen.h"
#include "game/ui/settings_manager.h"
#include "game/world/minimap_fow_controller.h"
#include "game/world/quest_base_menu_button.h"
#include "platform/audio/audio_clip.h"
#include "platform/common/calendar.h"
#include "platform/render/sprite.h"
#include "platform/replication/network.h"
#include "platform/scene/app.h"
#include "platform/widgets/widgets.h"

namespace gloam {

REFLECT(BaseManager, Component) {
    type.Order(10);
    FIELDS(CameraPrefab, canvasGO, btn_next, sfx_nextCharacters, UI_effect);
    FIELDS(buildingsDB, butImageClosed, butImageOpened, butImageOpened_CanBuild, buildingsScrollBG_X,
           buildingsScrollBG_Y, BuildDescr, nameText, descText, updText, butBuyText, butPriceText, iconImage,
           updBtn_prev, updBtn_next, sfx_selectBuilding, sfx_upgradeChange);
    FIELDS(perHGold, maxGoldTime, btnGold, imgGold, txtGold, txt_coins, txt_gems, coinsGamepadIcon, goldGo);
    FIELDS(StateObjects, Warning, ExitWindow, SettingsGO, SetComunityScreen, InviteRateWindow, bestiaryButton,
           def_building, def_dailyQuestClose, def_settings, Comunity_EN, Comunity_RU, topPanelButtons, Changelog,
           records);
    FIELDS(NewQuestGo, QuestsListObject, QuestsContainer, CompleteGo, QuestGO_Prefab, EverydayQuestDayText,
           QuestDailyProgress);
    FIELDS(LoadGameWarning, LoadGameNotFoundWarning, SaveGameCompleteWarning);
    METHODS(ButNext, ButtonShowExitWarning, ExitCancel, ExitButton, ButResetWarning, ButResetAll, UpdateTranslation);
    METHODS(ButtBuilding, ButBuy, UpgText_Change, InvokeUpdatebuildings, GetCurGold);
    METHODS(ShowSettings, ShowBestiary, ShowAchievements, ShowLeadership, Comunity, ComunityConfirm, ComunityClose,
            InviteCancel, InviteContinue, SupportMessage, SupportConfirm, InviteRateCancel, InviteRateContinue);
    METHODS(ShowDailyQuests, Debug_RemoveAllQuests, Debug_GenerateQuestsForNextDay, CompleteQuests, GenerateNewQuests);
    METHODS(LocalSave, LocalLoad, CloudSave, CloudLoad, LoadComplete, CloseLoadWarning);
}

namespace {

using Prefs = FileBasedPrefs;

constexpr int kGuildLevelForAutosave = 11;
// Together with the pause below this caps the wait at 41 * 0.05 = 2.05 seconds, plus the frames'
// own rounding.
constexpr int kCloudPolls = 41;
constexpr float kCloudPollSeconds = 0.05f;
constexpr float kExitFadeSpeed = 4;
constexpr float kExitFadeEnd = 0.95f;

// Once: after that the setting is the player's.
void SwitchOnRunAutosave() {
    // Below the guild level the check mark stays unset, so a later visit tries again.
    if (Prefs::GetInt("AutosaverCheck") != 0 || Prefs::GetInt("guildLvl") < kGuildLevelForAutosave) return;
    Prefs::SetInt("AutosaverCheck", 1);
    Prefs::SetInt("Autosave", 1);
}

void ClearAwayLastRun() {
    if (LobbyManager::Instance) Destroy(LobbyManager::Instance->Owner());
    if (Network::IsRunning()) Network::Shutdown();
    DungeonSaving::RemoveSaves();
    DungeonSaving::RemoveStaticSaves();
    MinimapFowController::ClearSavedMinimap();
}

// LoadNextScene clears the flag before it starts the upload, so a true value there speaks of that
// upload and not of an earlier one. Without a login there is never a copy.
bool CloudHasCopy() {
    return BackendLogin::Instance && BackendLogin::Instance->savingSucces;
}

}  // namespace

void BaseManager::OnCreate() {
    Instance = this;
    menu::EnsureCameraRig(CameraPrefab);
    BindBuildings();
    StateObjects.CloseAll();
    UpdateTranslation();
    ButResetWarning(false);
    ShowSettings(true);
    ShowSettings(false);
    ExitWindow->SetActive(false);
    // Switching the canvas off and on lets every screen below it take its first layout from the texts just set.
    canvasGO->SetActive(false);
    canvasGO->SetActive(true);
    SettingsGO->SetActive(false);
    // A control assigned in the scene wins over the one from the settings screen.
    if (!def_settings) def_settings = SettingsManager::Instance->def_settings;
    UpdateMoneyText();
    UpdateBuildStates();
    Prefs::SetInt("NeedLoading", 0);
    UpdateGold();
    Prefs::SetInt("curDeep", 1);
    Prefs::SetInt("newDungeon", 0);
    if (DungeonNetworkManager::Instance) Destroy(DungeonNetworkManager::Instance->Owner());
    AdoptAccountWindows();
}

void BaseManager::AdoptAccountWindows() {
    const Ref<BackendLogin> account = BackendLogin::Instance;
    if (!account) return;
    std::vector<Ref<SceneObject>>& warnings = StateObjects.go_BackendCloudWarning;
    if (!StateObjects.go_BackendScreen) StateObjects.go_BackendScreen = account->SignInGO;
    // Goes in front of the authored warnings, and only if the list does not hold it yet.
    if (!Contains(warnings, account->WarningGo)) warnings.insert(warnings.begin(), account->WarningGo);
}

void BaseManager::OnFirstFrame() {
    CloseLoadWarning();
    CalculateGuildLvl();
    Autosave_Local();
    Autosave_Cloud();
    OfferDailyQuests();
    SwitchOnRunAutosave();
    UpdateBuildStates();
    ButtBuilding(0);
    const DateTime now = Calendar::Now();
    Prefs::SetString("lastSavedTime",
                     Format("{0}:{1}:{2}:{3}:{4}", now.year, now.month, now.day, now.hour, now.minute));
    // Set after the first building is selected, so whatever goes through PlayOnceShown up to here
    // makes no sound.
    initialized = true;
    ClearAwayLastRun();
}

void BaseManager::OnAppQuit() {
    // Has to come before the save, or the money of the flying pieces would miss the file.
    CreditPiecesInFlight();
    Prefs::ManualySave();
}

void BaseManager::UpdateTranslation() {
    SettingsManager::UpdateCurrentLocalization();
    // OnCreate gets here before any building is selected, so the panel is redrawn only once the
    // first frame has made its choice.
    if (initialized) ButtBuilding(selectedIndex);
}

void BaseManager::PlayOnceShown(const Shared<AudioClip>& clip) const {
    if (initialized) menu::Play(clip);
}

void BaseManager::ButNext() {
    // A second press would start a second departure.
    btn_next->interactable = false;
    PlayOnceShown(sfx_nextCharacters);
    CalculateGuildLvl();
    CreditPiecesInFlight();
    // With no progress to save, or with cloud sync off, the scene changes at once, and this path
    // makes no autosave of its own.
    if (!needSaving || Prefs::GetInt("set_CloudSync") != 1) return Fading::LoadScene("characters", false, false, true);
    Start(LoadNextScene());
}

// Gives the upload a moment behind a black screen, but never waits for it longer than that.
Routine BaseManager::LoadNextScene() {
    // Has to precede the upload, or a success left from an earlier one would end the wait below at
    // once.
    if (BackendLogin::Instance) BackendLogin::Instance->savingSucces = false;
    co_await Fading::Instance->FadeToBlack_Simple();
    // A missing setting counts as on, here and for the cloud.
    if (Prefs::GetInt("set_autosaveLocal", 1) == 1) {
        Log::Info("AUTOSAVE : TRY LOCAL");
        Autosave_Local();
    }
    if (Prefs::GetInt("set_autosaveCloud", 1) == 1) {
        Log::Info("AUTOSAVE : TRY CLOUD");
        Autosave_Cloud();
    }
    // Ends early when the copy has arrived or needSaving is cleared. Without a login only
    // needSaving or the poll limit can end it.
    for (int poll = 0; poll < kCloudPolls && needSaving && !CloudHasCopy(); ++poll)
        co_await RealSeconds(kCloudPollSeconds);
    Log::Info("AUTOSAVE : Try Load Next Scene");
    Prefs::SetString("loc", "characters");
    Scene::Load("characters");
}

void BaseManager::ButtonShowExitWarning() {
    menu::Open(ExitWindow);
    UpdateDefGamepad();
}

void BaseManager::ExitCancel() {
    menu::Close(ExitWindow);
    UpdateDefGamepad();
    PlayOnceShown(UI_effect);
}

void BaseManager::ExitButton() {
    // The fade takes several frames in which the button can be pressed again; only the first press
    // starts the routine.
    if (std::exchange(exitStarted, true)) return;
    menu::Play(UI_effect);
    Log::Info("EXIT");
    Start(ExitCoroutine());
}

Routine BaseManager::ExitCoroutine() {
    const Ref<Image> curtain = Fading::Instance->fadeImage;
    menu::Show(curtain, true);
    // At 4 per second the fade takes about 0.95 / 4 = 0.24 seconds. One long frame can carry alpha
    // past 1, as 0.9 + 4 * 0.1 = 1.3 does, hence the clamp.
    for (float alpha = 0; alpha < kExitFadeEnd;) {
        alpha += kExitFadeSpeed * Time::RealDelta();
        curtain->color = colors::kBlack.WithAlpha(Clamp01(alpha));
        co_await EndOfFrame();
    }
    co_await EndOfFrame();
    // Written while the curtain is already dark, so a hitch from the save does not show in the
    // fade.
    Prefs::ManualySave();
    co_await EndOfFrame();
    co_await EndOfFrame();
    App::Quit();
}

void BaseManager::ButResetWarning(bool show) {
    Warning->SetActive(show);
    Selection::Set(show ? nullptr : def_settings);
}

void BaseManager::ButResetAll() {
    // Comes before the wipe: a piece credited later, as the scene goes down, would put its money
    // into the emptied prefs.
    CreditPiecesInFlight();
    Prefs::DeleteAll();
    // Or the emptied progress would be saved over the copies that could still bring it back.
    Prefs::SetInt("set_autosaveLocal", 0);
    // The zeros have to be stored after DeleteAll, which would remove them, and an absent key
    // would not do, since LoadNextScene reads a missing switch as 1.
    Prefs::SetInt("set_autosaveCloud", 0);
    Prefs::ManualySave();
    Fading::LoadScene("mainMenu", true, false, true);
}

}  // namespace gloam
