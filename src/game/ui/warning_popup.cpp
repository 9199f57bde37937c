/*
 * Asks one question at a time in a panel that punches in and drops out, and runs the callback of
 * the button pressed. ShowWarning resets the panel and hands the question to Arm, which puts it
 * into question_ a little later. Btn_Confirm and Btn_Cancel take their callback out of question_
 * before running it, and Hide plays the exit and switches the owner off at its end. closing_ stays
 * set from Hide until the next ShowWarning.
 */
#include "game/ui/warning_popup.h"

#include "game/player/key_binding.h"
#include "game/ui/interface_sound.h"
#include "platform/tween/tween.h"
#include "platform/widgets/widgets.h"

namespace gloam {
namespace {

// The press that opened the dialog must not also answer it.
constexpr float kDeafSeconds = 0.1f;
constexpr float kArmingSeconds = 0.2f;

constexpr Vec3 kPunch{0.25f, 0.25f, 0.25f};
constexpr int kPunchVibrato = 4;
constexpr float kPunchElasticity = 0.4f;
constexpr float kMotionSeconds = 0.3f;
constexpr float kExitDelay = 0.05f;
constexpr float kExitHeight = -800;
constexpr float kRumbleIntensity = 0.3f;
constexpr float kRumbleSeconds = 0.05f;

}  // namespace

REFLECT(WarningPopup, Component) {
    FIELDS(_txt_message, _btn_cancel, _btn_confirm, _sfx_warningShow, _sfx_warningHide);
    METHODS(Btn_Confirm, Btn_Cancel, Hide);
}

void WarningPopup::ShowWarning(const std::string& text, const std::string& btnCancel, const std::string& btnConfirm,
                               Action onCancel, Action onConfirm, bool hideOnConfirm, bool reverseBtnsColor) {
    const Ref<SceneObject> selected = Selection::Current();
    // A new question can be raised while one of the dialog's own buttons is selected, and that
    // button must not replace the object to go back to.
    if (selected && !selected->IsInside(Owner())) selectedBefore_ = selected;
    Owner()->SetActive(true);
    Selection::Clear();
    _txt_message->SetText(text);
    _btn_cancel->GetComponentInChildren<Label>()->SetText(btnCancel);
    _btn_cancel->Owner()->SetActive(!btnCancel.empty());
    _btn_confirm->GetComponentInChildren<Label>()->SetText(btnConfirm);
    SetColorsReversed(reverseBtnsColor);

    closing_ = false;
    ignorePressesUntil_ = Time::RealNow() + kDeafSeconds;
    question_.onCancel = question_.onConfirm = nullptr;
    arming_.Stop();
    arming_ = Start(Arm({std::move(onCancel), std::move(onConfirm), hideOnConfirm}));

    // An exit still under way would otherwise go on moving the panel and switch the owner off
    // under the new question.
    Tween::KillAllOf(Panel());
    Panel()->SetLocalPosition({});
    Panel()->SetLocalScale(1);
    Tween::PunchScale(Panel(), kPunch, kMotionSeconds, kPunchVibrato, kPunchElasticity);
    PlayInterfaceSound(_sfx_warningShow);
}

// The question is taken by value, so its callbacks live in the routine through the wait.
Routine WarningPopup::Arm(Question question) {
    co_await RealSeconds(kArmingSeconds);
    question_ = std::move(question);
}

void WarningPopup::SetColorsReversed(bool reversed) {
    // The swap undoes itself, so it is done on a change only: calls with true, true and false
    // swap, do nothing, and swap back.
    if (std::exchange(colorsReversed_, reversed) == reversed) return;
    Image& cancel = *_btn_cancel->GetComponent<Image>();
    Image& confirm = *_btn_confirm->GetComponent<Image>();
    std::swap(cancel.sprite, confirm.sprite);
    std::swap(cancel.color, confirm.color);
}

void WarningPopup::OnFrame() {
    const Ref<KeyBinding> input = KeyBinding::Instance;
    if (!input || !input->isGamepad()) return;
    if (input->InputData().WasPressed.Btn_A.triggered) {
        Btn_Confirm();
    } else if (input->InputData().WasPressed.Btn_B.triggered) {
        Btn_Cancel();
    }
}

void WarningPopup::Btn_Confirm() {
    if (closing_ || Time::RealNow() < ignorePressesUntil_) return;
    if (const Action confirm = std::exchange(question_.onConfirm, nullptr)) {
        confirm();
        if (arming_) return;  // The answer has raised the next question.
    }
    if (question_.hideOnConfirm) Hide();
}

void WarningPopup::Btn_Cancel() {
    // With an empty cancel text the button is inactive, so B cannot dismiss a question that has a
    // single answer.
    if (closing_ || Time::RealNow() < ignorePressesUntil_ || !_btn_cancel->Owner()->ActiveSelf()) return;
    if (const Action cancel = std::exchange(question_.onCancel, nullptr)) {
        cancel();
        if (arming_) return;  // The answer has raised the next question.
    }
    Hide();
}

void WarningPopup::Hide() {
    if (std::exchange(closing_, true)) return;
    // A question not yet armed is dropped, so that it cannot arrive in a dialog that is closing.
    arming_.Stop();
    Tween::KillAllOf(Panel());
    Tween::MoveY(Panel(), kExitHeight, kMotionSeconds).Delay(kExitDelay).OnComplete([this] {
        Owner()->SetActive(false);
    });
    KeyBinding::Vibrate(kRumbleIntensity, kRumbleSeconds, true);
    if (selectedBefore_ && selectedBefore_->ActiveInHierarchy()) Selection::Set(selectedBefore_);
    PlayInterfaceSound(_sfx_warningHide);
}

}  // namespace gloam
