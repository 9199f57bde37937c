/*
 * Lets the player pick an amount with a slider, a typed number or the pad, and passes it to a
 * callback when confirmed. ShowWarning opens the dialog with the price hidden, and SetComparator
 * has to come after it to bring the price in. Slider and text field both end in OnUpdateSlider,
 * which redraws the amount, the cost and the button. Confirming goes on into BtnClose, so both
 * endings share one way out.
 */
#include "game/ui/warning_consumable.h"

#include "game/player/key_binding.h"
#include "game/ui/dvui_controller.h"
#include "game/ui/interface_sound.h"
#include "platform/widgets/widgets.h"

namespace gloam {

REFLECT(WarningConsumable, Component) {
    FIELDS(_txt_title, _txt_price, _img_icon, _img_currency, _btn_get, _slider, _inputField, _go_price,
           _sfx_warningShow, _sfx_warningHide, _priceColor_canBuy, _priceColor_cantBuy);
    METHODS(OnUpdateSlider, OnUpdateInputField, BtnConfirm, BtnClose);
}

namespace {
constexpr float kDeafSeconds = 0.1f;
constexpr float kRumbleStrength = 0.3f;
constexpr float kRumbleSeconds = 0.05f;
}  // namespace

void WarningConsumable::ShowWarning(const std::string& title, Shared<Sprite> icon, const std::string& getText,
                                    int minValue, int maxValue, std::function<void(int)> onGetButton,
                                    std::function<void()> onClose) {
    selectedBefore_ = Selection::Current();
    GetComponent<DVUI_Controller>()->Show();
    open_ = true;
    onGet_ = std::move(onGetButton);
    onClose_ = std::move(onClose);
    // Read in OnFrame alone, so the wait holds back the pad but not a direct call of BtnConfirm or
    // BtnClose.
    deafUntil_ = Time::RealNow() + kDeafSeconds;

    _txt_title->SetText(title);
    _img_icon->sprite = icon;
    _btn_get->GetComponentInChildren<Label>()->SetText(getText);
    _slider->value = _slider->minValue = minValue;
    _slider->maxValue = maxValue;
    _go_price->SetActive(false);
    OnUpdateSlider();
    Selection::Clear();
    PlayInterfaceSound(_sfx_warningShow);
}

void WarningConsumable::SetComparator(int mainValue, int price, Shared<Sprite> currencyIcon, int units) {
    if (currencyIcon) _img_currency->sprite = currencyIcon;
    mainValue_ = mainValue;
    price_ = price;
    // Cost divides by this, so it must not be zero. The division drops the remainder: 3 at a price
    // of 5 for 2 come to 15 / 2 = 7.
    pricedUnits_ = units;
    _go_price->SetActive(true);
    UpdateUI();
}

int WarningConsumable::Amount() const {
    return RoundToInt(_slider->value);
}

bool WarningConsumable::Compare() const {
    // While the price is hidden the amount is free, whatever an earlier opening left in price_ and
    // mainValue_.
    return !_go_price->ActiveSelf() || Cost() <= mainValue_;
}

void WarningConsumable::UpdateUI() {
    _btn_get->interactable = Compare();
    _txt_price->SetText(ToText(Cost()));
    _txt_price->color = Compare() ? _priceColor_canBuy : _priceColor_cantBuy;
}

void WarningConsumable::OnUpdateSlider() {
    _inputField->text = ToText(Amount());
    UpdateUI();
}

void WarningConsumable::OnUpdateInputField() {
    // Text that is no number leaves the slider alone, and OnUpdateSlider then writes the slider's
    // amount back over it.
    if (const std::optional<int> typed = ParseInt(_inputField->text)) _slider->SetValue(*typed);
    OnUpdateSlider();
}

void WarningConsumable::BtnConfirm() {
    if (!open_ || !Compare()) return;
    if (const auto action = std::exchange(onGet_, {})) action(Amount());
    BtnClose();
}

void WarningConsumable::BtnClose() {
    if (!std::exchange(open_, false)) return;
    KeyBinding::Vibrate(kRumbleStrength, kRumbleSeconds, true);
    if (selectedBefore_ && selectedBefore_->ActiveInHierarchy()) Selection::Set(selectedBefore_);
    GetComponent<DVUI_Controller>()->Hide();
    PlayInterfaceSound(_sfx_warningHide);
    // Taken out of onClose_ and run last, so that it can open the dialog again without the new
    // callbacks being lost.
    if (const auto action = std::exchange(onClose_, {})) action();
}

void WarningConsumable::OnFrame() {
    if (!open_ || !KeyBinding::Instance || Time::RealNow() < deafUntil_ || Selection::IsCapturing()) return;
    const InputDataTriggers pressed = KeyBinding::Instance->InputData().WasPressed;
    // One of the three in a frame, and the confirmation besides.
    if (pressed.Btn_Left.triggered) {
        _slider->SetValue(_slider->value - 1);
    } else if (pressed.Btn_Right.triggered) {
        _slider->SetValue(_slider->value + 1);
    } else if (pressed.Btn_B.triggered) {
        BtnClose();
    }
    // When B has just closed the dialog, BtnConfirm finds open_ false and does nothing.
    if (pressed.Btn_A.triggered) BtnConfirm();
}

}  // namespace gloam
