// Linking takes the device from whichever account had it, so no flow unlinks it beforehand: one that fails leaves the
// device with the account that it had.
#include "game/saving/backend_login.h"

#include "game/core/file_based_prefs.h"
#include "game/core/texts.h"
#include "platform/services/word_filter.h"
#include "platform/widgets/widgets.h"

namespace gloam {
namespace {

using Prefs = FileBasedPrefs;
using enum ServiceErrorCode;

// Both limits are allowed lengths: 6 and 25 pass, 5 and 26 are refused.
constexpr int kShortestPassword = 6;
constexpr int kLongestPassword = 25;
constexpr int kWrongPasswordsBeforeRecovery = 5;
// The count restarts from here and not from zero, so after the first offer of a recovery mail,
// which comes with the fifth wrong password, each third one brings it again: 3 and 4 show the
// plain error, 5 the offer.
constexpr int kWrongPasswordsAfterOffer = 2;

std::string EmptyFieldText(std::string_view fieldTerm) {
    return FillSlot(Localize("Settings/Backend/FieldCantBeEmpty"), "FIELD", Localize(fieldTerm));
}

// Empty for entries that are worth sending.
std::string FaultOf(std::string_view email, std::string_view password) {
    // The address is checked before the password, so with both fields empty the player is told of
    // the address.
    if (email.empty()) return EmptyFieldText("UI/Login/Email");
    if (password.empty()) return EmptyFieldText("UI/Words/Password");
    const int length = text::Length(password);
    return length < kShortestPassword || length > kLongestPassword ? Localize("Settings/Backend/PasswordLength") : "";
}

// Puts the general error heading above the reason in red. The label reads such tags, so text from
// the service is passed through InertText by the callers.
std::string RefusalText(std::string_view reason) {
    return Format("{0}\n\n<color=RED>{1}</color>", Localize("Network/Debug/warnWindow_error"), reason);
}

}  // namespace

void BackendLogin::ButtonLoginWithEmail() {
    LoginWithEmail(login_fieldEmail->text, login_fieldPassword->text);
}

// Signing in takes two steps: the login moves the session to the account, then LinkAndroid ties
// this device to it. Until the second succeeds, the device still belongs to its former account.
void BackendLogin::LoginWithEmail(const std::string& email, const std::string& password) {
    Log::Info("Try LoginWithEmail");
    const std::string fault = FaultOf(email, password);
    // An empty fault clears the message of the attempt before.
    ShowErrorMessage(fault);
    if (!fault.empty()) return;

    ShowDebug(Localize("Settings/Backend/TryConnect"));
    // The address is captured by value, because the answer comes later and the field may have been
    // edited by then.
    const auto onLoggedIn = [this, email](const Account& account) {
        ShowDebug(Localize("Settings/Backend/AccountBinding"));
        LinkAndroid(account, email);
    };
    Backend::LoginWithEmail(email, password, WhileAlive(onLoggedIn),
                            WhileAlive([this](const ServiceError& error) { OnEmailLoginFailure(error); }));
}

// Sets a general message first, which the cases below replace or accompany with a window. An
// unknown account leads to registration, and repeated wrong passwords to a recovery mail.
void BackendLogin::OnEmailLoginFailure(const ServiceError& error) {
    Log::Warning("{0}", error.Report());
    ShowDebug("");
    CheckPlayerData(false, "", "");
    // The service's own message is in English, so where the game has its own words they stand alone.
    const std::optional<std::string> words = InPlayersWords(error);
    ShowErrorMessage(words ? *words : InertText(Format("{0} ({1})", error.message, error.Name())));
    switch (error.code) {
        case AccountNotFound: return ShowWarning(WarningTypes::CreateAccount);
        case InvalidParams: return ShowErrorMessage(Localize("Settings/Backend/WrongFormat"));
        case InvalidPassword:
        case InvalidEmailOrPassword:
            // Both codes for a wrong password share one count, whatever address was entered.
            if (++passwordError_ < kWrongPasswordsBeforeRecovery) {
                return ShowErrorMessage(Localize("Settings/Backend/WrongPassword"));
            }
            passwordError_ = kWrongPasswordsAfterOffer;
            return ShowWarning(WarningTypes::ResetPassword);
        default: return ShowFailure("Settings/Backend/UnknownError", error);
    }
}

// Links the device to the account of the current session. `account` is what the login returned;
// after a registration it is empty, and the fresh login after the reload fetches the names
// instead.
void BackendLogin::LinkAndroid(const std::optional<Account>& account, const std::string& email) {
    Log::Info("Login - Try link android!");
    const auto onFailure = [this, account, email](const ServiceError& error) {
        Log::Warning("LINK ERROR! {0}", error.Report());
        // The first failure is tried again with the same arguments and without a word to the
        // player. The flag stays set, so the next failure is shown.
        if (!std::exchange(reLink_, true)) return LinkAndroid(account, email);
        ShowDebug("");
        ShowWarning(WarningTypes::Error, Localize("Settings/Backend/AccountBindingError") + ":\n" + CodeName(error));
        DefaultLogin();  // The session must not stay with an account that the device does not have.
    };
    Backend::LinkDevice(WhileAlive([this, account, email] { OnLinked(account, email); }), WhileAlive(onFailure));
}

// Stores what the next layer needs before the reload destroys this one: the address to fill in,
// and the request to reopen the account screen, which ReopenAccountScreen consumes.
void BackendLogin::OnLinked(const std::optional<Account>& account, const std::string& email) {
    if (account) CheckPlayerData(true, account->userName, account->displayName);
    ShowDebug("");
    ShowErrorMessage("");
    Prefs::SetString("eml", email);
    Hide();
    Prefs::SetInt("showSettingsAccount", 1);
    // Or this device's progress would replace the account's before the player has had the chance to load that.
    Prefs::SetInt("set_autosaveCloud", 0);
    Log::Info("RELOAD");
    ReloadWithFreshLogin();
}

// Runs when the CreateAccount warning is confirmed. The address and password come from the sign-in
// window, and the user name from the field in the warning.
void BackendLogin::AddUser() {
    const std::string email = login_fieldEmail->text;
    if (WordFilter::Contains(login_fieldPlayerName->text)) {
        const std::string why =
            FillSlot(Localize("Settings/Warning/AccountNameBad"), "TEXT", Localize("UI/Words/Name"));
        // Confirming has closed the warning, so it is opened again with the reason, and with its
        // name field emptied.
        return ShowWarning(WarningTypes::CreateAccount, RefusalText(why));
    }
    // An upload that is still waiting for its login or its read must not go on while the session
    // moves to another account.
    upload_.Stop();
    ShowDebug(Localize("Settings/Backend/NewUserReg"));
    // The account is made; what is left is to link this device to it, which reloads the scene.
    const auto onRegistered = [this, email] {
        // Stored before the link, so the address is remembered even if linking the device fails.
        Prefs::SetString("eml", email);
        ShowDebug("");
        ShowWarning(WarningTypes::Error, Localize("Settings/Backend/NewUserRegDone"));
        Hide();
        Prefs::SetInt("showSettingsAccount", 1);
        Log::Info("RELOAD");
        LinkAndroid(std::nullopt, email);
        HideWarning();
    };
    Backend::Register(email, login_fieldPlayerName->text, login_fieldPassword->text, WhileAlive(onRegistered),
                      WhileAlive([this](const ServiceError& error) { OnRegistrationFailure(error); }));
}

// Each refusal leads back to a window that can be acted on: a taken name asks for another one, and
// a device that is linked elsewhere offers to unlink it, which WarningConfirm turns into SignOut.
void BackendLogin::OnRegistrationFailure(const ServiceError& error) {
    Log::Warning("{0}", error.Report());
    ShowDebug("");
    const std::string report = "\n" + InertText(error.Report());
    switch (error.code) {
        case UsernameNotAvailable:
        case DuplicateUsername:
        case UserAlreadyAdded:
            return ShowWarning(WarningTypes::CreateAccount, RefusalText(Localize("Settings/Backend/NameTaken")));
        case AccountAlreadyLinked:
            return ShowWarning(WarningTypes::UnlinkAccount,
                               RefusalText(Localize("Settings/Backend/LinkedToAnotherAcc")) + report,
                               LocalizeUpper("Settings/Backend/Unlink"));
        default:
            if (const std::optional<std::string> words = InPlayersWords(error)) {
                return ShowWarning(WarningTypes::CreateAccount, RefusalText(*words));
            }
            // A code without words of the game's own is shown by name, together with the service's
            // full report.
            return ShowWarning(WarningTypes::CreateAccount, RefusalText(error.Name() + ";") + report);
    }
}

// Reached from ShowSignInScreen for a player who is signed in, and from a confirmed UnlinkAccount
// warning. The local state changes only once the service has unlinked the device; a failure leaves
// the player signed in and shows the reason.
void BackendLogin::SignOut() {
    upload_.Stop();
    const auto onUnlinked = [this] {
        Log::Info("UNLINK SUCCESSED!");
        login_success = false;
        PlayerName.clear();
        login_fieldPassword->text.clear();
        Prefs::SetInt("showSettingsAccount", 1);
        ReloadWithFreshLogin();
    };
    const auto onFailure = [this](const ServiceError& error) {
        Log::Warning("UNLINK ERROR! {0}", error.Report());
        ShowFailure("Settings/Backend/SignOutError", error);
    };
    Backend::UnlinkDevice(WhileAlive(onUnlinked), WhileAlive(onFailure));
}

// The address is read from the warning's text field, which the ResetPassword warning fills and
// checks. Success and failure both close the progress window before the outcome is shown, as a
// warning whose confirmation does nothing further.
void BackendLogin::SendRecoveryMail() {
    ShowDebug(Localize("Settings/Backend/SendLetterDebug"));
    const auto tell = [this](const std::string& outcome) {
        ShowDebug("");
        ShowWarning(WarningTypes::Error, outcome);
    };
    const auto onFailure = [tell](const ServiceError& error) {
        Log::Warning("{0}", error.Report());
        tell(LocalizeUpper("Settings/Backend/SendLetterError") + "\n" +
             InPlayersWords(error).value_or(InertText(error.Report())));
    };
    Backend::SendRecoveryMail(login_fieldPlayerName->text,
                              WhileAlive([tell] { tell(Localize("Settings/Backend/SendLetterDone")); }),
                              WhileAlive(onFailure));
}

}  // namespace gloam
