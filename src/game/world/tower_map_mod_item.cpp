/*
 * Draws one modifier as a row and passes presses on to the tower map screen. Initialize reads
 * everything shown from the modifier and keeps both references, so it must run before the other
 * methods. Switching changes the modifier's edit copy and then has the screen refresh its totals,
 * while buying opens the screen's confirmation and leaves the payment to it.
 */
#include "game/world/tower_map_mod_item.h"

#include "game/core/texts.h"
#include "game/player/key_binding.h"
#include "game/ui/menu_tools.h"
#include "game/world/tower_map_manager_ui.h"
#include "game/world/tower_mod.h"
#include "platform/render/sprite.h"
#include "platform/widgets/widgets.h"

namespace gloam {

REFLECT(TowerMap_ModItem, Component) {
    FIELDS(image_modIcon, image_background, text_modTitle, text_modDescription, text_modScore, toggle_modActive,
           btn_buyMod, color_enabled, color_disabled, colorBack_enabled, colorBack_disabled);
    METHODS(ChangeActiveState, BuyMod, PressRow, OnSelected);
}

// Also serves as a refresh, called again with the same modifier, so it must set every part that
// can change.
void TowerMap_ModItem::Initialize(Ref<TowerMapManagerUI> TowerMap, Shared<TowerMod> mod) {
    _tempTowerMap = TowerMap;
    _tempMod = mod;
    image_modIcon->sprite = mod->modIcon;
    text_modTitle->SetText(LocalizeUpper("Tower/Mods/mod_title_" + EnumName(mod->modType)));
    text_modDescription->SetText(Localize("Tower/Mods/mod_dsc_" + EnumName(mod->modType)));
    text_modScore->SetText(Format("+{0}%", mod->modScoreValue));

    menu::Show(toggle_modActive, mod->IsBuyed());
    menu::Show(btn_buyMod, !mod->IsBuyed());
    toggle_modActive->isOn = mod->isActive(true);
    // Switched off rather than greyed, so that a price out of reach can still be read.
    btn_buyMod->SetEnabled(mod->CanBuy());
    // The button has just been hidden if the modifier is owned, so the search has to include
    // inactive objects.
    Label& price = *btn_buyMod->GetComponentInChildren<Label>(Inactive::Include);
    price.SetText(ToText(mod->gemsPrice()));
    price.color = mod->CanBuy() ? colors::kYellow : colors::kRed;
    Paint();
}

void TowerMap_ModItem::Paint() {
    const bool owned = _tempMod->IsBuyed();
    const bool on = toggle_modActive->isOn;
    text_modTitle->color = !owned ? colors::kGrey : on ? color_enabled : color_disabled;
    image_background->color = !owned ? colors::kGrey : on ? colorBack_enabled : colorBack_disabled;
    image_modIcon->color = on ? colors::kWhite : colors::kGrey;
}

// The pad's highlight lies on a plain backing, and the rows it is not on are dimmed.
void TowerMap_ModItem::UpdateSelection(bool selected) {
    // Starts from fresh colours because the title is multiplied below; without this, a dimmed
    // title would go from 0.5 to 0.25 on the next call.
    Paint();
    if (!KeyBinding::UsesGamepad()) return;
    const Color shade = menu::Grey(selected ? 1 : 0.5f);
    text_modTitle->color = text_modTitle->color * shade;
    image_background->color = shade;
}

void TowerMap_ModItem::ChangeActiveState() {
    bool rivalsWentOff = false;
    // The new state is the opposite of the edit copy, not of what the toggle shows.
    _tempMod->ChangeStateTemp(!_tempMod->isActive(true), rivalsWentOff);
    // Other rows still show the incompatible modifiers as on, so they are redrawn when one was
    // switched off.
    if (rivalsWentOff) _tempTowerMap->ModScreen_SimpleUpdate();
    _tempTowerMap->ModScreen_UpdateModifiersProgress();
    _tempTowerMap->ModChangeState_SFX(_tempMod->isActive(true));
    Paint();
    // Paint has just removed the pad's highlight and dimming, so the selection is applied again.
    if (KeyBinding::UsesGamepad()) _tempTowerMap->UpdateSelection_Mods(_tempTowerMap->currentSelectedMod);
}

void TowerMap_ModItem::BuyMod() {
    // Remembered so that closing the warning returns the selection to this row.
    _tempTowerMap->currentSelectedMod = Owner()->SiblingIndex();
    _tempTowerMap->ModWarning_Show(_tempMod);
}

// An owned row works its switch; an unowned one opens the purchase, provided its button can be
// pressed.
void TowerMap_ModItem::PressRow() {
    if (_tempMod->IsBuyed()) return toggle_modActive->SetOn(!toggle_modActive->isOn);
    if (menu::CanPress(btn_buyMod)) BuyMod();
}

void TowerMap_ModItem::OnSelected() {
    _tempTowerMap->UpdateSelection_Mods(Owner()->SiblingIndex());
}

}  // namespace gloam
