/*
 * Runs the forge screen: opening and closing it, moving items between the hero and the two slots,
 * and reading the pad. Show sets the hero that the other steps rely on. SelectForgeItem either
 * empties a filled slot or opens the inventory for an empty one, and ReturnItem later receives the
 * pick for the slot remembered in picksTarget_. Btn_CreateNewItem runs the craft behind the
 * lockscreen. After each of these changes UpdateStats redraws the screen, and waitDelay holds back
 * input that belongs to the step before.
 */
#include "game/economy/crafting_forge_ui.h"

#include "game/actors/character.h"
#include "game/combat/effect_icon.h"
#include "game/core/game_manager.h"
#include "game/economy/crafting_forge_ui_item_stat.h"
#include "game/economy/item_sounds.h"
#include "game/items/inventory_manager.h"
#include "game/items/item_effect.h"
#include "game/items/item_effect_container.h"
#include "game/items/worn_slots.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_clip.h"
#include "platform/render/sprite.h"
#include "platform/widgets/widgets.h"

namespace gloam {

REFLECT(ForgeItemSimple) {
    FIELDS(first_item, result_item, secretItemNotification);
}

REFLECT(ForgeItem) {
    FIELDS(first_item, second_item, result_item, secretItemNotification);
}

REFLECT(CraftingForgeUI::Slot) {
    FIELDS(button, icon, background, emptyHint, effects);
}

REFLECT_ENUM(CraftingForgeUI::ItemStats, Quality, Damage_Phys, Speed_attack, Speed_movement, Defence_Phys, FoV_main,
             UsableValue, UsableTime, Defence_Shield, Book_mp_mod, Book_mp_reduce);

REFLECT(CraftingForgeUI, Component) {
    FIELDS(customRecipes, customRecipes_Duplicates, customRecipes_WithSteel, allEffects);
    FIELDS(UI, target, material, img_resultPreview, img_resultPreview_BG, img_progress, img_progress_temp,
           text_notification, text_itemPlus, text_itemTitle, text_upgradeProgress, text_description, statsRoot,
           effectsRoot, effectsRoot_statsUp, scroll_effectsLeft, scroll_effectsRight);
    FIELDS(btn_buy_gold, btn_buy_gems, anim_hammers, lockscreen, removeWarning_UI, removeWarning_effectPreview,
           removeWarning_Buy, effectIconTemplate, statRowTemplate, effectLineTemplate, itemStatIcons);
    FIELDS(unknownEffectIcon_Armor, unknownEffectIcon_Weapon, unknownEffectIcon_Potion, unknownEffectIcon_Artifact,
           sfx_onShow, sfx_onHide, sfx_onRemoveEffect, SFX_craftStart_equipment, SFX_craftStart_stone,
           SFX_craftStart_potion, SFX_craftFinish_equipment, SFX_craftFinish_stone, SFX_craftFinish_potion);
    METHODS(Hide, SelectForgeItem, Btn_CreateNewItem, RemoveEffect_Confirm, RemoveEffect_Hide);
}

namespace {

constexpr float kSettleSeconds = 0.5f;
// The press that picks an item or closes the inventory must not also act here.
constexpr float kPickSeconds = 0.1f;
constexpr float kScrollSpeed = 2;

// A stick held fully for a quarter of a second moves the bar by 0.5. Real time is used because the
// game stands still behind the forge.
void Scroll(Scrollbar& bar, float input) {
    if (input != 0) bar.SetValue(bar.Value() + input * kScrollSpeed * Time::RealDelta());
}

}  // namespace

void CraftingForgeUI::OnCreate() {
    Instance = this;
}

// Online the party can be taken to the next floor from an open forge; the hero goes there, and so must the items.
void CraftingForgeUI::OnDestroy() {
    // A forge that was never shown has no hero and nothing in its slots.
    for (const Slot* slot : {&target, &material}) {
        if (slot->item && hero_) hero_->RestoreItem(slot->item);
    }
}

// The new pause replaces the old one and does not add to it, so a later short pause can end a
// longer one early.
void CraftingForgeUI::IgnoreInputFor(float seconds) {
    waitDelay = Time::RealNow() + seconds;
}

// UpdateStats hides the material button while both slots are empty, and the target is selected in
// its place.
void CraftingForgeUI::Select(const Slot& slot) const {
    (slot.button->Owner()->ActiveSelf() ? slot : target).button->Select();
}

void CraftingForgeUI::Show(int playerID) {
    // A second call must not swap hero_ while the slots still hold the first hero's items.
    if (menu::IsOpen(UI)) return;
    GameManager& game = *GameManager::Instance;
    game.ChangeState(ScreenStates::OTHER);
    hero_ = game.Player_Mine(playerID);
    // Interrupt can stop a craft halfway and leave these parts visible. A lockscreen left on would
    // block the pad and every further craft.
    for (const auto& part : {anim_hammers->Owner(), lockscreen, removeWarning_UI}) part->SetActive(false);
    menu::Open(UI);
    UpdateStats();
    IgnoreInputFor(kSettleSeconds);
    Select(target);
    game.ShowGoldAndGems(true);
    menu::Play(sfx_onShow);
}

void CraftingForgeUI::Hide() {
    Interrupt();
    GameManager::Instance->ChangeState(ScreenStates::GAME);
    GameManager::Instance->pauseMenuDelay = Time::RealNow() + kSettleSeconds;  // Escape is also the pause key.
}

void CraftingForgeUI::Interrupt() {
    if (!Instance || !menu::IsOpen(Instance->UI)) return;
    CraftingForgeUI& forge = *Instance;
    // Routines stop before the slots are emptied, or a running craft would go on without its
    // items. Until CraftingAnimation_Finish the slots are unchanged, so a craft cut short before
    // it returns what was put in.
    forge.StopAllRoutines();
    menu::Close(forge.UI);
    // The inventory may have been picking for a slot, and its prices depend on its state.
    GameManager::Instance->Inventory->CurrentState = InventoryManager::InventoryStates::def;
    forge.GiveBack(forge.target, false);
    forge.GiveBack(forge.material, false);
    Selection::Clear();
    GameManager::Instance->ShowGoldAndGems(false);
    menu::Play(forge.sfx_onHide);
}

void CraftingForgeUI::GiveBack(Slot& slot, bool announce) {
    // The slot is emptied before the item is handed over, so a second call finds nothing to give.
    const Shared<SO_Item> item = std::exchange(slot.item, {});
    const bool wasEquiped = std::exchange(slot.wasEquiped, false);
    if (!item || !hero_) return;
    InventoryManager& inventory = *GameManager::Instance->Inventory;
    // EquipItem takes no hero, so the inventory is pointed at the right one first.
    inventory.SetCharacter(hero_);
    // A craft may have made something else of it, which this hero cannot wear.
    const bool wears = wasEquiped && item.As<SO_ItemEquip>() && worn::SlotFor(*hero_, item) != 0;
    wears ? inventory.EquipItem(item) : hero_->AddItem(item, {}, announce);
    PlayPutOnSound(item);
}

// Pressing a filled target empties both slots, while pressing a filled material leaves the target
// in place.
void CraftingForgeUI::SelectForgeItem(bool first) {
    if (Time::RealNow() < waitDelay) return;
    Slot& slot = first ? target : material;
    if (slot.item) {
        GiveBack(slot, true);
        // Cleared only after the first call: a material taken out by its own press may be worn
        // again, but one that leaves along with the target goes to the bag.
        material.wasEquiped = false;
        GiveBack(material, true);
    } else {
        // ReturnItem is not told which slot asked, so it is noted here.
        picksTarget_ = first;
        GameManager::Instance->Inventory->SetCharacter(hero_);
        GameManager::Instance->ShowInventory_SelectItem(true);
    }
    UpdateStats();
    // With the inventory open, the selection is left to it.
    if (!GameManager::Instance->InventoryGO->ActiveSelf()) Select(slot);
}

void CraftingForgeUI::ReturnItem(Shared<SO_Item> item, bool wasEquiped) {
    Slot& slot = picksTarget_ ? target : material;
    if (item) {
        GameManager::Instance->ShowInventory(false, hero_->PlayerID());
        // Set after the inventory closes, so that the forge is left in the same state that Show
        // gave it.
        GameManager::Instance->ChangeState(ScreenStates::OTHER);
        PlayTakeOffSound(item);
        // An item still in the slot goes back to the bag before it is overwritten.
        if (slot.item) hero_->AddItem(slot.item, {}, true);
        slot.item = CopyOf(item);
        slot.wasEquiped = wasEquiped;
    }
    IgnoreInputFor(kPickSeconds);
    UpdateStats();
    Select(slot);
}

void CraftingForgeUI::Btn_CreateNewItem(bool buyForGold) {
    // Keeps a second press from starting another craft while one is running.
    if (lockscreen->ActiveSelf()) return;
    temp_buyForGold = buyForGold;
    Start(CraftingAnimation());
}

Routine CraftingForgeUI::CraftingAnimation() {
    lockscreen->SetActive(true);
    Selection::Clear();
    co_await PlayCraft();
    lockscreen->SetActive(false);
    IgnoreInputFor(kSettleSeconds);
    // The animation leaves the pictures faded or recoloured, and the slots hold other items by
    // now, so everything is redrawn before the selection cleared above is set again.
    UpdateStats();
    Select(target);
}

void CraftingForgeUI::RemoveEffect_Hide() {
    IgnoreInputFor(kSettleSeconds);
    menu::Close(removeWarning_UI);
    UpdateStats();
    Select(target);
}

void CraftingForgeUI::OnFrame() {
    if (!menu::IsOpen(UI) || lockscreen->ActiveSelf() || Time::RealNow() < waitDelay) return;
    // While the inventory is picking an item, the same buttons must not also act on the forge
    // behind it.
    if (!GameManager::Instance->InventoryGO->ActiveSelf()) ReadPad();
}

void CraftingForgeUI::ReadPad() {
    const InputDataTriggers& pressed = menu::Pressed();
    // The open warning takes every press. Without the return below, the Y that confirms a removal
    // would also buy a craft with gems.
    if (menu::IsOpen(removeWarning_UI)) {
        if (pressed.Btn_B.triggered) return RemoveEffect_Hide();
        if (pressed.Btn_Y.triggered && removeWarning_Buy->interactable) RemoveEffect_Confirm();
        return;
    }
    if (pressed.Btn_B.triggered) return Hide();
    // Pad presses bypass the buttons, so the state that DrawPrices gave them is checked here. At
    // most one action runs in a frame.
    if (pressed.Btn_X.triggered && btn_buy_gold->interactable) return Btn_CreateNewItem(true);
    if (pressed.Btn_Y.triggered && btn_buy_gems->interactable) return Btn_CreateNewItem(false);
    Scroll(*scroll_effectsLeft, menu::Input().movementDirection.y);
    Scroll(*scroll_effectsRight, menu::Input().rotateDirection.y);
}

}  // namespace gloam
