// The account layer: signs this device in to the back-end, lets the player register, move or leave an account, and
// keeps that account's copy of the save document. It outlives scenes; a change of account replaces it.
#pragma once

#include "platform/scene/scene.h"
#include "platform/services/backend.h"

namespace gloam {

class Button;
class InputField;
class Label;

class BackendLogin : public Component {
public:
    enum class WarningTypes { Error, CreateAccount, ResetPassword, Saving, Loading, UnlinkAccount, _CLOSE };
    // What `GameData` holds for an account without a cloud copy.
    static constexpr std::string_view kNoCloudCopy = "null";

    static inline Ref<BackendLogin> Instance;

    std::string GameID;  // Empty means the deployment's title.
    Ref<SceneObject> DebugWindow, DebugCloseButton, SignInGO, WarningGo, Btn_ResetPassword;
    Ref<InputField> login_fieldEmail, login_fieldPassword;
    Ref<InputField> login_fieldPlayerName;  // In the warning: a user name, or the address for a recovery mail.
    Ref<Label> ErrorMessage, WarningMessage, WarningButtonText;
    Ref<Button> WarningConfirmBtn;
    Ref<SceneObject> buttonSave_local, buttonSave_cloud, buttonLoad_local, buttonLoad_cloud;

    std::string BackendID, PlayerName;
    bool initialized = false;    // A login has succeeded.
    bool connected = false;      // And the service has not been out of reach since.
    bool crash = false;          // The last login failed.
    bool login_success = false;  // The device's account is a registered one.
    bool showDebug = true;       // The progress window and warnings may be shown.
    WarningTypes WarningType = WarningTypes::_CLOSE;

    std::string GameData;       // The cloud copy as last read.
    bool complete = false;      // GetDataFromCloud_ToString has answered.
    bool readFailed = false;    // With an error, so `GameData` says nothing about the cloud.
    bool savingSucces = false;  // The last upload has ended, well or not.

    // The device's login and the account's name (backend_login.cpp)
    void DefaultLogin();
    void CheckPlayerData(bool loged, const std::string& UserName, const std::string& DisplayName);
    void SetNickName(const std::string& newNick);

    void OnCreate() override;
    void OnFirstFrame() override { Start(ReopenAccountScreen()); }
    void OnSceneLoaded(const std::string& scene) override;

    // The windows (backend_login_windows.cpp). An empty text stands for the type's own, or hides the progress.
    // A player who is signed in is signed out instead.
    void ShowSignInScreen();
    void ShowWarning(WarningTypes type, const std::string& text = {}, const std::string& buttonText = {});
    void ShowDebug(const std::string& value);
    void ShowErrorMessage(const std::string& value);
    void InputField_OnChangeNickname_BeforeRegistr();
    void WarningConfirm();
    void Hide();
    void HideWarning();
    static bool IsWarningShown() { return Instance && Instance->WarningGo->ActiveSelf(); }
    void OnFrame() override;

    // Signing in and out (backend_login_accounts.cpp)
    void ButtonLoginWithEmail();
    void Btn_ShowResetPassword() { ShowWarning(WarningTypes::ResetPassword); }

    // The cloud copy (backend_login_cloud.cpp). SetSavingData asks before it replaces one.
    void SetSavingData(const std::string& data);
    void SetSavingData_Silent(const std::string& data) { CloudSaveConfirm(data, false); }
    void CloudSaveConfirm(const std::string& data, bool showWindows);
    void GetDataFromCloud_ToString();
    void GetSavingData(bool silent, bool retryOnNull);
    void ShowGetSavingDataResults();

private:
    // Wraps a callback of the back-end, which may answer after this component is gone.
    auto WhileAlive(auto callback) {
        return [self = Ref<BackendLogin>(this), callback](const auto&... answer) {
            if (self) callback(answer...);
        };
    }

    void YieldTo(BackendLogin& live);
    void OnLoginSuccess(const Account& account);
    void OnLoginFailure(const ServiceError& error);
    Routine RefreshInNewScene();
    Routine ReopenAccountScreen();
    void ReloadWithFreshLogin();

    void AskForText(const std::string& text, bool isAddress);
    // The term's words over what went wrong; `tooMany` as for InPlayersWords.
    void ShowFailure(std::string_view term, const ServiceError& error, std::string_view tooMany = "TooManyRequests");
    // What went wrong in the player's words, where the game has them: a full account, a refusal to take more
    // attempts for a while, a server out of reach. `tooMany` names the words for such a refusal, with and
    // without the wait ("...For"), since what it refuses depends on the call.
    static std::optional<std::string> InPlayersWords(const ServiceError& error,
                                                     std::string_view tooMany = "TooManyRequests");
    // Those words, else the code's name.
    static std::string CodeName(const ServiceError& error);
    static std::string SignInRefusal(const ServiceError& error);
    Routine AnimateProgress(std::string value);
    void KeepSelectionInWindows();

    void LoginWithEmail(const std::string& email, const std::string& password);
    void OnEmailLoginFailure(const ServiceError& error);
    void LinkAndroid(const std::optional<Account>& account, const std::string& email);
    void OnLinked(const std::optional<Account>& account, const std::string& email);
    void AddUser();
    void OnRegistrationFailure(const ServiceError& error);
    void SignOut();
    void SendRecoveryMail();

    Routine Upload(std::string data);
    void ImportCloudCopy();

    Ref<SceneObject> prevSelected_;
    RoutineHandle progressDots_, upload_;
    int passwordError_ = 0;
    bool reLink_ = false;  // A failed link has been tried again once.
    bool startWasDone_ = false;
    int warningOpenedInFrame_ = -1;
    std::string newSaveData_;                // Waits for leave to overwrite the cloud copy.
    std::optional<std::string> downloaded_;  // Waits for leave to replace the progress.
};

}  // namespace gloam
