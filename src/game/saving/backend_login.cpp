/*
 * Signs the device in when the layer is created and carries that one layer from scene to scene.
 * The first copy becomes Instance and logs in; a later copy hands over its scene's buttons and is
 * destroyed. Success and failure of the login both pass through CheckPlayerData, which keeps the
 * name and informs the settings screen. Each scene load retries a failed login and repeats the
 * account's state for the new scene. A change of account ends in ReloadWithFreshLogin, which gives
 * up Instance so that the next copy starts from the beginning.
 */
#include "game/saving/backend_login.h"

#include "game/base/base_manager.h"
#include "game/coop/network_connect_manager.h"
#include "game/core/fading.h"
#include "game/core/file_based_prefs.h"
#include "game/core/texts.h"
#include "game/ui/settings_manager.h"
#include "platform/widgets/widgets.h"

namespace gloam {
namespace {

using Prefs = FileBasedPrefs;

constexpr char kReopenKey[] = "showSettingsAccount";
constexpr float kSaveButtonsDelay = 0.85f;
constexpr float kLobbyDelay = 1;

}  // namespace

REFLECT(BackendLogin, Component) {
    FIELDS(GameID, DebugWindow, DebugCloseButton, SignInGO, WarningGo, Btn_ResetPassword, login_fieldEmail,
           login_fieldPassword, login_fieldPlayerName, ErrorMessage, WarningMessage, WarningButtonText,
           WarningConfirmBtn, buttonSave_local, buttonSave_cloud, buttonLoad_local, buttonLoad_cloud);
    // The window has a Hide of its own, which content would find first.
    type.AddMethod<&Self::Hide>("HideSignIn");
    METHODS(SetNickName, ButtonLoginWithEmail, Btn_ShowResetPassword, HideWarning, WarningConfirm, ShowDebug,
            InputField_OnChangeNickname_BeforeRegistr);
}

void BackendLogin::OnCreate() {
    if (Instance) return YieldTo(*Instance);
    Instance = this;
    Owner()->Root()->KeepAcrossScenes();
    // The title has to be in place before DefaultLogin, and one that is already set is kept.
    if (Backend::TitleId().empty()) Backend::SetTitleId(GameID);
    DefaultLogin();
    for (const Ref<SceneObject>& window : {Btn_ResetPassword, SignInGO, WarningGo}) window->SetActive(false);
    login_fieldEmail->text = Prefs::GetString("eml");
    ShowDebug("");
    ShowErrorMessage("");
}

// The live layer's buttons went with the scene that it was made in.
void BackendLogin::YieldTo(BackendLogin& live) {
    for (const auto button : {&BackendLogin::buttonSave_local, &BackendLogin::buttonSave_cloud,
                              &BackendLogin::buttonLoad_local, &BackendLogin::buttonLoad_cloud}) {
        // Only references that the live layer has lost are filled in. This copy never becomes
        // Instance, so its own OnSceneLoaded returns at once.
        if (!(live.*button)) live.*button = this->*button;
    }
    SetEnabled(false);
    Destroy(Owner()->Root());
}

void BackendLogin::DefaultLogin() {
    Backend::LoginWithDevice(WhileAlive([this](const Account& account) { OnLoginSuccess(account); }),
                             WhileAlive([this](const ServiceError& error) { OnLoginFailure(error); }));
}

// An account counts as registered when it has a user name. A device account without one still sets
// `initialized`, which is enough for uploads to go ahead.
void BackendLogin::OnLoginSuccess(const Account& account) {
    BackendID = account.id;
    initialized = connected = true;
    crash = false;
    if (SettingsManager::Instance) SettingsManager::Instance->ShowAccountStatus("");
    CheckPlayerData(!account.userName.empty(), account.userName, account.displayName);
}

// The device signs in by itself, so a refusal to take more is told as one of sign-ins, not of the player's attempts.
std::string BackendLogin::SignInRefusal(const ServiceError& error) {
    return InPlayersWords(error, "TooManySignIns").value_or(error.Name());
}

void BackendLogin::OnLoginFailure(const ServiceError& error) {
    Log::Warning("Something went wrong with our first API call. :(");
    Log::Warning("Here's some debug information:");
    Log::Warning("{0}", error.Report());
    const bool unreachable = error.code == ServiceErrorCode::ServiceUnavailable;
    // Any other error means that the service did answer, so `connected` keeps its value.
    if (unreachable) connected = false;
    if (SettingsManager::Instance) {
        SettingsManager::Instance->ShowAccountStatus(unreachable ? LocalizeUpper("Network/Debug/ErrorConnectServer")
                                                                 : Localize("Network/Debug/warnWindow_error") + "\n" +
                                                                       SignInRefusal(error));
    }
    // Empty names leave PlayerName as it is, so the player keeps the last known name after a
    // failed login.
    CheckPlayerData(false, "", "");
    crash = true;
}

void BackendLogin::CheckPlayerData(bool loged, const std::string& UserName, const std::string& DisplayName) {
    login_success = loged;
    ShowDebug("");
    // The display name wins over the user name, and when both are empty nothing changes. A name of
    // blanks alone is not written to the prefs.
    if (!DisplayName.empty() || !UserName.empty()) PlayerName = DisplayName.empty() ? UserName : DisplayName;
    if (!text::Trim(PlayerName).empty()) Prefs::SetString("playerName", PlayerName);
    if (SettingsManager::Instance) SettingsManager::Instance->ShowAccount(loged, PlayerName);
}

void BackendLogin::SetNickName(const std::string& newNick) {
    const auto onRenamed = [this](const Account& account) {
        CheckPlayerData(true, "", account.displayName);
        if (NetworkConnectManager::Instance) NetworkConnectManager::Instance->ChangeNicknameSuccess();
    };
    // The failure callback uses nothing of this component, so it needs no WhileAlive, unlike the
    // one for success.
    Backend::SetDisplayName(newNick, WhileAlive(onRenamed), [](const ServiceError& error) {
        Log::Warning("ERROR WITH CHANGE NICKNAME: {0}", error.Report());
    });
}

void BackendLogin::OnSceneLoaded(const std::string& /*scene*/) {
    // A layer that has been replaced, or has given up Instance for a reload, must not start logins
    // or open screens.
    if (Instance != this) return;
    startWasDone_ = false;
    Start(RefreshInNewScene());
}

Routine BackendLogin::RefreshInNewScene() {
    // An upload waits for a login, so one that failed is tried again rather than forgotten.
    if (std::exchange(crash, false)) DefaultLogin();
    co_await EndOfFrame();
    // Passes on the state already known, since the settings screen of the new scene has not been
    // told of it.
    CheckPlayerData(login_success, "", "");
    co_await ReopenAccountScreen();
}

Routine BackendLogin::ReopenAccountScreen() {
    // Both OnFirstFrame and RefreshInNewScene lead here. The flag lets the first of them through
    // and OnSceneLoaded resets it, so the screen is opened at most once per scene.
    if (std::exchange(startWasDone_, true)) co_return;
    co_await EndOfFrame();
    if (Prefs::GetInt(kReopenKey) != 1) co_return;
    // Cleared before anything is shown, so that one request opens the screen once and not again in
    // later scenes.
    Prefs::SetInt(kReopenKey, 0);
    if (const Ref<SettingsManager> settings = SettingsManager::Instance) {
        if (BaseManager::Instance) BaseManager::Instance->ShowSettings(true);
        settings->ShowSettings(true);
        settings->SelectTab(static_cast<int>(SettingsManager::tabs::account));
        co_await RealSeconds(kSaveButtonsDelay);
        // The scene may have changed during the wait, which leaves the reference empty; hence the
        // second check here and for the lobby below.
        if (settings) settings->Owner()->Find("SaveLoad")->SetActive(true);
    } else if (const Ref<NetworkConnectManager> lobby = NetworkConnectManager::Instance) {
        lobby->ShowProgressText(Localize("Settings/Backend/LoginToAccount"), false);
        co_await RealSeconds(kLobbyDelay);
        if (lobby) lobby->Btn_ShowLobby();
    }
}

// The next scene's own copy of the layer logs the device in afresh.
void BackendLogin::ReloadWithFreshLogin() {
    // With Instance still set, the next scene's copy would yield to this layer in OnCreate instead
    // of logging in.
    Instance = nullptr;
    Fading::LoadScene(NetworkConnectManager::Instance ? "world" : "Base", false, true, true);
    Destroy(Owner()->Root());
}

}  // namespace gloam
