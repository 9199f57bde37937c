// The dialog in which an amount is chosen, with a price if it has to be paid for.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class AudioClip;
class Button;
class Image;
class InputField;
class Label;
class Slider;
class Sprite;

class WarningConsumable : public Component {
public:
    Ref<Label> _txt_title, _txt_price;
    Ref<Image> _img_icon, _img_currency;
    Ref<Button> _btn_get;
    Ref<Slider> _slider;
    Ref<InputField> _inputField;
    Ref<SceneObject> _go_price;
    Shared<AudioClip> _sfx_warningShow, _sfx_warningHide;
    Color _priceColor_canBuy{1, 0.7f, 0.1f, 1};
    Color _priceColor_cantBuy{1, 0, 0, 1};

    // The texts are already translated. `onClose` runs however the dialog ends.
    void ShowWarning(const std::string& title, Shared<Sprite> icon, const std::string& getText, int minValue,
                     int maxValue, std::function<void(int)> onGetButton, std::function<void()> onClose);
    // After opening: `mainValue` is what the player has to pay with, and `price` what `units` of them cost.
    void SetComparator(int mainValue, int price, Shared<Sprite> currencyIcon = {}, int units = 1);
    bool Compare() const;

    void OnUpdateSlider();
    void OnUpdateInputField();
    void BtnConfirm();
    void BtnClose();

    void OnFrame() override;

private:
    int Amount() const;
    int Cost() const { return Amount() * price_ / pricedUnits_; }
    void UpdateUI();

    bool open_ = false;
    int mainValue_ = 0;
    int price_ = 0, pricedUnits_ = 1;
    float deafUntil_ = 0;
    std::function<void(int)> onGet_;
    std::function<void()> onClose_;
    Ref<SceneObject> selectedBefore_;
};

}  // namespace gloam
