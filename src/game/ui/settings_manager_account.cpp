/*
 * Shows who is signed in and lets the player change their name. ShowAccount sets signedIn_ and
 * playerName_, which the other methods read, then leaves the rest to ShowNicknameEditor and
 * ShowAccountCaptions. A rename goes from LoginButton_ChangeNickname through
 * LoginInputField_OnChangeNickname, which judges the text, to LoginButton_ChangeNicknameFinish,
 * which passes it to BackendLogin. The rename leaves playerName_ alone, so the captions keep the
 * old name until ShowAccount runs again.
 */
#include "game/ui/settings_manager.h"

#include "game/base/base_manager.h"
#include "game/core/file_based_prefs.h"
#include "game/core/game_manager.h"
#include "game/core/texts.h"
#include "game/saving/backend_login.h"
#include "platform/services/word_filter.h"
#include "platform/widgets/widgets.h"

namespace gloam {
namespace {

constexpr int kShortestName = 3;
constexpr int kLongestName = 20;

Label& CaptionOf(const SceneObject& object) {
    return *object.GetComponentInChildren<Label>(Inactive::Include);
}

// A character above 0xFFFF takes two units in UTF-16 and counts as 2, so a name of two such
// characters has length 4 and passes the minimum of 3.
int Utf16Length(std::string_view name) {
    int units = 0;
    for (const char32_t character : text::Decode(name)) units += character > 0xFFFF ? 2 : 1;
    return units;
}

// Empty for a name that will do.
std::string FaultOf(std::string_view name) {
    // The first fault found wins: the word filter is asked only about names of 3 to 20 units, both
    // ends included.
    const std::string_view term = Utf16Length(name) < kShortestName  ? "Settings/Warning/AccountNameShort"
                                  : Utf16Length(name) > kLongestName ? "Settings/Warning/AccountNameLong"
                                  : WordFilter::Contains(name)       ? "Settings/Warning/AccountNameBad"
                                                                     : "";
    return FillSlot(Localize(term), "TEXT", Localize("UI/Words/Name"));
}

}  // namespace

void SettingsManager::ShowAccount(bool signedIn, const std::string& playerName) {
    signedIn_ = signedIn;
    playerName_ = playerName;
    login_inAccount->SetActive(signedIn);
    login_noAccount->SetActive(!signedIn);
    if (login_autosaveCloud) login_autosaveCloud->Owner()->SetActive(signedIn);
    login_buttonSignUp->GetComponent<Image>()->color = signedIn ? colors::kYellow : colors::kRed;
    // Must follow the assignment of signedIn_, which decides whether the rename button is shown.
    ShowNicknameEditor(false);
    ShowAccountCaptions();
}

void SettingsManager::ShowAccountCaptions() {
    CaptionOf(*login_inAccount)
        .SetText(signedIn_ ? LocalizeUpper("Settings/Tabs/Login") + ":\n" + InertText(playerName_) : "-");
    CaptionOf(*login_buttonSignUp)
        .SetText(LocalizeUpper(signedIn_ ? "Settings/Backend/Change" : "Settings/Backend/LogIn"));
}

void SettingsManager::ShowAccountStatus(const std::string& status) {
    login_noAccount->SetActive(true);
    if (status.empty()) return CaptionOf(*login_noAccount).SetTerm("Settings/Backend/NotLoggedIn");
    CaptionOf(*login_noAccount).SetText(status);
}

// A change of account reloads the base, which would throw a run away; so it is only offered outside one.
void SettingsManager::ShowNicknameEditor(bool editing) {
    login_onChangeNicknameWarning->SetText("");
    login_fieldNewNickname->Owner()->SetActive(editing);
    login_buttonChangeNameFinish->SetActive(editing);
    login_buttonChangeName->SetActive(signedIn_ && !editing);
    login_buttonSignUp->SetActive(!editing);
    login_buttonSignUp->GetComponent<Button>()->interactable = !GameManager::Instance;
}

void SettingsManager::LoginButton_SignUp() {
    if (BackendLogin::Instance) BackendLogin::Instance->ShowSignInScreen();
}

void SettingsManager::LoginButton_ChangeNickname() {
    ShowNicknameEditor(true);
    if (playerName_.empty()) Log::Error("PlayerName is empty!");
    login_fieldNewNickname->text = playerName_;
    login_fieldNewNickname->Select();
    // Judges the name just filled in, so that the warning and the finish button fit it before the
    // player types anything.
    LoginInputField_OnChangeNickname();
}

void SettingsManager::LoginInputField_OnChangeNickname() {
    const std::string fault = FaultOf(login_fieldNewNickname->text);
    login_onChangeNicknameWarning->SetText(fault);
    login_buttonChangeNameFinish->GetComponent<Button>()->interactable = fault.empty();
}

void SettingsManager::LoginButton_ChangeNicknameFinish() {
    if (BackendLogin::Instance) BackendLogin::Instance->SetNickName(login_fieldNewNickname->text);
    ShowNicknameEditor(false);
    // The editor is closed first because that is what makes the rename button active again for a
    // signed-in player.
    Selection::Set(login_buttonChangeName);
}

void SettingsManager::Login_OnChange_SaveGameServices() {
    constexpr int kNever = -1;
    // Stored before IsOn is asked, so the answer is the new state whether it comes from the live
    // toggle or from the key.
    Store(&SettingsManager::login_autosaveGameServices);
    if (!IsOn(&SettingsManager::login_autosaveGameServices)) {
        FileBasedPrefs::SetInt("autosaveGameServices_day", kNever);
        FileBasedPrefs::SetInt("autosaveGameServices_hours", kNever);
    } else if (BaseManager::Instance) {
        BaseManager::Instance->SavePlatformCloud();
    }
}

}  // namespace gloam
