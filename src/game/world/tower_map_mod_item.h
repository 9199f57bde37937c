// One row of the tower's modifiers: a price until it is bought, and a switch from then on.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class Button;
class Image;
class Label;
class Toggle;
class TowerMapManagerUI;
class TowerMod;

class TowerMap_ModItem : public Component {
public:
    Ref<Image> image_modIcon, image_background;
    Ref<Label> text_modTitle, text_modDescription, text_modScore;
    Ref<Toggle> toggle_modActive;
    Ref<Button> btn_buyMod;
    Color color_enabled, color_disabled, colorBack_enabled, colorBack_disabled;

    void Initialize(Ref<TowerMapManagerUI> TowerMap, Shared<TowerMod> mod);
    void UpdateSelection(bool selected);
    void ChangeActiveState();
    void BuyMod();
    Shared<TowerMod> GetMod() const { return _tempMod; }
    // The row as a whole is a button too.
    void PressRow();
    void OnSelected();

private:
    void Paint();

    Shared<TowerMod> _tempMod;
    Ref<TowerMapManagerUI> _tempTowerMap;
};

}  // namespace gloam
