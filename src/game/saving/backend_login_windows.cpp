/*
 * Runs the sign-in window, the warning and the progress window of the account layer. ShowWarning
 * notes the kind of question in WarningType, and WarningConfirm later reads it to choose the
 * action, so one window serves them all. OnFrame handles the gamepad buttons and, through
 * KeepSelectionInWindows, holds the selection inside the layer while a window is open. When both
 * windows are closed, the selection that was taken away is given back.
 */
#include "game/saving/backend_login.h"

#include "game/base/base_manager.h"
#include "game/coop/network_connect_manager.h"
#include "game/core/texts.h"
#include "game/player/key_binding.h"
#include "game/ui/dvui_controller.h"
#include "platform/widgets/widgets.h"

namespace gloam {
namespace {

constexpr int kShortestEntry = 4;
constexpr int kLongestUserName = 19;
constexpr float kDotsSeconds = 0.4f;
// The question for a recovery address is set smaller than the window's other messages.
constexpr int kAddressQuestionSize = 19;
// Shown in turn by AnimateProgress, so steps 0 to 3 add three, four, two and again three dots.
constexpr std::array kDots{"...", "....", ".."};
// Shorter waits are told in seconds, longer ones in whole minutes, rounded up.
constexpr std::int64_t kShortestWaitInMinutes = 120;
constexpr std::int64_t kSecondsPerMinute = 60;

bool LooksLikeAddress(std::string_view entry) {
    return text::Length(entry) >= kShortestEntry && text::Contains(entry, "@");
}

// An active object is not enough: the controller's `show` must be set as well.
bool IsOpen(const SceneObject& window) {
    return window.ActiveSelf() && window.GetComponent<DVUI_Controller>()->show;
}

std::string WaitText(std::int64_t seconds) {
    if (seconds < kShortestWaitInMinutes)
        return FillSlot(Localize("Settings/Backend/Wait/Seconds"), "N", ToText(seconds));
    // Adding 59 before the division rounds up: 120 seconds give 2 minutes, 121 give 3, while 119
    // are still told in seconds.
    const std::int64_t minutes = (seconds + kSecondsPerMinute - 1) / kSecondsPerMinute;
    return FillSlot(Localize("Settings/Backend/Wait/Minutes"), "N", ToText(minutes));
}

// The press that answers a window must not reach the base behind it.
void DeafenBase() {
    if (BaseManager::Instance) BaseManager::Instance->warningDelay = true;
}

}  // namespace

void BackendLogin::ShowSignInScreen() {
    if (Backend::IsLoggedIn() && login_success) return SignOut();
    // Remembered before the address field takes the selection, so that KeepSelectionInWindows can
    // restore it after closing. One that is already remembered is not replaced.
    if (!prevSelected_) prevSelected_ = Selection::Current();
    Btn_ResetPassword->SetActive(true);
    SignInGO->GetComponent<DVUI_Controller>()->Show();
    login_fieldEmail->Select();
}

void BackendLogin::ShowWarning(WarningTypes type, const std::string& text, const std::string& buttonText) {
    WarningType = type;
    if (type == WarningTypes::_CLOSE) return HideWarning();
    // With `showDebug` off, only the CreateAccount question still appears, but WarningType has
    // been changed all the same.
    if (type != WarningTypes::CreateAccount && !showDebug) return;

    const auto say = [&](std::string_view message, std::string_view button) {
        WarningMessage->SetText(text.empty() ? Localize(message) : text);
        WarningButtonText->SetText(buttonText.empty() ? LocalizeUpper(button) : buttonText);
    };
    // Starts from a plain message with an enabled button, whatever the previous warning left
    // behind. The two kinds that need an entry bring the field back through AskForText.
    login_fieldPlayerName->Owner()->SetActive(false);
    Btn_ResetPassword->SetActive(false);
    WarningConfirmBtn->interactable = true;
    WarningGo->GetComponent<DVUI_Controller>()->Show();
    warningOpenedInFrame_ = Time::FrameCount();
    // Takes note of a selection outside the layer before Clear drops it; in the other order there
    // would be nothing left to restore.
    KeepSelectionInWindows();
    Selection::Clear();
    if (type == WarningTypes::CreateAccount) {
        say("Settings/Backend/UserNotFound", "UI/Login/Join");
        AskForText("", false);
    } else if (type == WarningTypes::ResetPassword) {
        say("Settings/Backend/EnterEmail", "Settings/Backend/SendLetter");
        // Wraps the text that was just set, so a text given by the caller is made smaller too.
        WarningMessage->SetText(Format("<size={0}>{1}</size>", kAddressQuestionSize, WarningMessage->text));
        // The address from the sign-in window is offered only if it could pass the check: "a@bc"
        // is taken over, "a@b" is too short.
        AskForText(LooksLikeAddress(login_fieldEmail->text) ? login_fieldEmail->text : "", true);
    } else {
        say("Settings/Backend/UnknownError", "UI/Warning/Close");
    }
}

void BackendLogin::AskForText(const std::string& text, bool isAddress) {
    login_fieldPlayerName->Owner()->SetActive(true);
    login_fieldPlayerName->kind = isAddress ? InputField::Kind::email : InputField::Kind::alphanumeric;
    login_fieldPlayerName->text = text;
    // Brings the button in line with the new text; an empty user name, for example, disables it at
    // once.
    InputField_OnChangeNickname_BeforeRegistr();
}

// Checks the entry against the rule of the open question. A user name needs 4 to 19 characters,
// both included; a recovery address needs at least 4 and an "@".
void BackendLogin::InputField_OnChangeNickname_BeforeRegistr() {
    const std::string& entry = login_fieldPlayerName->text;
    if (WarningType == WarningTypes::ResetPassword) WarningConfirmBtn->interactable = LooksLikeAddress(entry);
    if (WarningType == WarningTypes::CreateAccount) {
        WarningConfirmBtn->interactable =
            text::Length(entry) >= kShortestEntry && text::Length(entry) <= kLongestUserName;
    }
}

void BackendLogin::ShowFailure(std::string_view term, const ServiceError& error, std::string_view tooMany) {
    ShowDebug("");
    ShowWarning(WarningTypes::Error, Localize(term) + "\n" + InPlayersWords(error, tooMany).value_or(error.Name()));
}

// A refusal for a while picks its term from `tooMany`: "TooManySaves" with a known wait becomes
// "TooManySavesFor" with the time filled in, and without one it stays as it is. Other codes are
// looked up by name and give nothing where no such text exists.
std::optional<std::string> BackendLogin::InPlayersWords(const ServiceError& error, std::string_view tooMany) {
    const std::string family = "Settings/Backend/Codes/";
    if (error.code == ServiceErrorCode::TooManyRequests) {
        if (error.retryAfter <= 0) return Localize(family + std::string(tooMany));
        return FillSlot(Localize(family + std::string(tooMany) + "For"), "WAIT", WaitText(error.retryAfter));
    }
    const std::string term = family + error.Name();
    if (!Localization::Has(term)) return std::nullopt;
    return Localize(term);
}

std::string BackendLogin::CodeName(const ServiceError& error) {
    return InPlayersWords(error).value_or(error.Name());
}

// The window closes first, since what is confirmed may open it again.
void BackendLogin::WarningConfirm() {
    if (!IsOpen(*WarningGo) || !WarningConfirmBtn->interactable) return;
    ShowErrorMessage("");
    // Leaves WarningType untouched, which the switch below depends on.
    HideWarning();
    switch (WarningType) {
        case WarningTypes::CreateAccount: return AddUser();
        case WarningTypes::ResetPassword: return SendRecoveryMail();
        case WarningTypes::Saving: return CloudSaveConfirm(newSaveData_, true);
        case WarningTypes::Loading: return ImportCloudCopy();
        case WarningTypes::UnlinkAccount: return SignOut();
        case WarningTypes::Error:
        case WarningTypes::_CLOSE: return;
    }
}

void BackendLogin::HideWarning() {
    DeafenBase();
    // The reset button belongs to the sign-in window, so it comes back only if that is still open
    // behind the warning.
    Btn_ResetPassword->SetActive(IsOpen(*SignInGO));
    WarningGo->GetComponent<DVUI_Controller>()->Hide();
    if (IsOpen(*SignInGO)) login_fieldEmail->Select();
}

void BackendLogin::Hide() {
    DeafenBase();
    SignInGO->GetComponent<DVUI_Controller>()->Hide();
    Btn_ResetPassword->SetActive(false);
}

void BackendLogin::ShowErrorMessage(const std::string& value) {
    ErrorMessage->SetText(value);
}

void BackendLogin::ShowDebug(const std::string& value) {
    if (NetworkConnectManager::Instance) NetworkConnectManager::Instance->ShowProgressText(value, true);
    // AnimateProgress never ends by itself, so the running one is stopped before a new text starts
    // its own or the window closes.
    progressDots_.Stop();
    DebugWindow->SetActive(showDebug && !value.empty());
    if (!DebugWindow->ActiveSelf()) return;
    DebugCloseButton->GetComponent<Image>()->color = colors::kGrey;
    progressDots_ = Start(AnimateProgress(value));
}

Routine BackendLogin::AnimateProgress(std::string value) {
    for (size_t step = 0;; ++step) {
        DebugWindow->GetComponentInChildren<Label>()->SetText(value + kDots[step % kDots.size()]);
        co_await RealSeconds(kDotsSeconds);
    }
}

void BackendLogin::OnFrame() {
    KeepSelectionInWindows();
    // Skips the frame in which the warning opened, so that the press which led to it cannot also
    // answer it. Nothing is handled either while the selection is capturing input.
    if (!KeyBinding::Instance || Selection::IsCapturing() || Time::FrameCount() == warningOpenedInFrame_) return;
    const InputDataTriggers& pressed = KeyBinding::Instance->InputData().WasPressed;
    // The warning comes first: while it is open, B closes it alone and the sign-in window behind
    // stays. A confirms, or, if the entry is not yet valid, starts editing the field.
    if (!IsOpen(*WarningGo)) {
        if (IsOpen(*SignInGO) && pressed.Btn_B.triggered) Hide();
    } else if (pressed.Btn_B.triggered) {
        HideWarning();
    } else if (pressed.Btn_A.triggered && WarningConfirmBtn->interactable) {
        WarningConfirm();
    } else if (pressed.Btn_A.triggered) {
        login_fieldPlayerName->Select();
        login_fieldPlayerName->BeginEditing();
    }
}

void BackendLogin::KeepSelectionInWindows() {
    const Ref<SceneObject> selected = Selection::Current();
    if (!IsOpen(*SignInGO) && !IsOpen(*WarningGo)) {
        // The exchange empties the reference, so the selection is given back once and the player
        // can move on freely afterwards.
        if (prevSelected_) Selection::Set(std::exchange(prevSelected_, nullptr));
    } else if (selected && !selected->IsInside(Owner())) {
        // Something outside the layer was selected while a window is open. It becomes the
        // selection to return to, and is dropped so that it cannot react to presses meant for the
        // window.
        prevSelected_ = selected;
        Selection::Clear();
    }
}

}  // namespace gloam
