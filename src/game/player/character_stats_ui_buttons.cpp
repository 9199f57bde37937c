// The use button, and the heal and portal buttons that are clicked or held.
#include "game/actors/character.h"
#include "game/core/game_manager.h"
#include "game/items/item_drop.h"
#include "game/items/so_item.h"
#include "game/player/character_stats_ui.h"
#include "game/player/key_binding.h"
#include "game/player/player_input_manager.h"
#include "game/world_objects/iuo_press.h"
#include "game/world_objects/usable_object.h"
#include "platform/audio/audio_clip.h"
#include "platform/common/text.h"
#include "platform/render/sprite.h"
#include "platform/widgets/widgets.h"

namespace gloam {
namespace {

constexpr float kHoldSeconds = 1;
constexpr float kNoRoomDarkening = 0.1f;
constexpr float kNoRoomAlpha = 0.7f;

// Tells whether the button has now been held long enough.
bool Hold(bool held, float& seconds, Image& fill) {
    // Each call adds one fixed step, so this has to run once per step for the time to be right.
    // Letting go loses all progress. It keeps returning true while the hold lasts; what ends that
    // is the caller's action, which hides the button and zeroes the count.
    seconds = held ? seconds + Time::kStep : 0;
    fill.fillAmount = seconds / kHoldSeconds;
    return seconds >= kHoldSeconds;
}

// Null both for no target and for an object that is used by a single press.
Ref<IUOPress> AsHoldToUse(Ref<UsableObject> object) {
    return object ? object->_IUO.As<IUOPress>() : nullptr;
}

Color Dimmed(Color color) {
    const auto darker = [](float channel) { return Clamp01(channel - kNoRoomDarkening); };
    return {darker(color.r), darker(color.g), darker(color.b), kNoRoomAlpha};
}

}  // namespace

void CharacterStatsUI::UpdateActiveButtons() {
    // While a widget is selected, the holds neither grow nor reset, so its button presses do not
    // also heal or open a portal.
    if (!Selection::Current() && KeyBinding::Instance) {
        const InputData& input = KeyBinding::Instance->InputData(playerID);
        if (Hold(input.A_pressed && IsHealActive(), healHeld_, *img_healFullBtnFill)) Btn_HealMe();
        if (Hold(input.RS_pressed && IsPortalActive(), portalHeld_, *img_createPortalBtnFill)) Btn_CreatePortal();
    }
    if (const Ref<IUOPress> held = AsHoldToUse(usableObjectTarget_)) {
        img_fill_useObjPress->fillAmount = FillOf(held->pressTimer(), held->pressTimeRequired);
    }
    // A target can be destroyed without a word.
    const bool arranging = GameManager::Instance->screenState == ScreenStates::INPUT_SETTINGS;
    // The input settings are the exception: there the button stays visible without a target.
    if (!usableObjectTarget_ && !tempItem_ && !arranging) btn_useObject->Owner()->SetActive(false);
}

void CharacterStatsUI::ActivateButton_Heal(bool show) {
    btn_healFull->Owner()->SetActive(show);
    // Cleared on showing as well as on hiding, so a new offer never starts with part of an earlier
    // hold.
    img_healFullBtnFill->fillAmount = healHeld_ = 0;
}

void CharacterStatsUI::ActivateButton_Portal(bool show) {
    btn_createPortal->Owner()->SetActive(show);
    img_createPortalBtnFill->fillAmount = portalHeld_ = 0;
}

bool CharacterStatsUI::IsHealActive() const {
    return btn_healFull->Owner()->ActiveInHierarchy();
}

bool CharacterStatsUI::IsPortalActive() const {
    return btn_createPortal->Owner()->ActiveInHierarchy();
}

void CharacterStatsUI::Btn_HealMe() {
    GameManager::Instance->HealMe(character);
    ActivateButton_Heal(false);
}

void CharacterStatsUI::Btn_CreatePortal() {
    GameManager::Instance->OpenPortalToStairs(character);
    ActivateButton_Portal(false);
}

void CharacterStatsUI::Btn_Inventory() {
    GameManager::Instance->ShowInventory(playerID);
}

void CharacterStatsUI::Btn_Pause() {
    GameManager::Instance->ShowPauseMenu(playerID);
}

// Being visible is not enough: a pickup the hero has no room for is shown, but cannot be taken.
bool CharacterStatsUI::IsUseButtonLive() const {
    return btn_useObject->Owner()->ActiveInHierarchy() && btn_useObject->interactable;
}

void CharacterStatsUI::ShowUseButton(bool shown, Shared<Sprite> icon, std::string name, const std::string& tip) {
    btn_useObject->Owner()->SetActive(shown);
    btn_useObject->interactable = shown;
    img_useObject->sprite = icon;
    img_fill_useObjPress->fillAmount = 0;
    txt_useObject->SetText(std::move(name));
    txt_useObjectTip->SetText(std::string(text::Trim(tip)));
}

// Setting one kind of target clears the other, here and in ActivateGetItem, so Btn_UseObject never
// has to choose between two.
void CharacterStatsUI::ActivateUseObjectButton(Ref<UsableObject> uo, const std::string& uo_tip) {
    if (!btn_useObject) return;
    usableObjectTarget_ = uo;
    tempItem_ = {};
    // A pickup may have left its own colour on the label.
    txt_useObject->color = colors::kWhite;
    if (!uo) return ShowUseButton(false, {}, "", "");
    ShowUseButton(true, uo->Icon, uo->_IUO->titleLocalized.Text(), uo_tip);
}

void CharacterStatsUI::ActivateGetItem(Ref<ItemDrop> drop, const std::string& uo_tip) {
    usableObjectTarget_ = {};
    tempItem_ = drop;
    if (!drop) return ShowUseButton(false, {}, "", "");

    Color color = drop->item->itemColor;
    ShowUseButton(true, drop->item->Icon, GameManager::GetItemTitleAndColor(drop->item, color), uo_tip);
    const bool hasRoom = character->IsInventoryHasPlace();
    // This has to follow ShowUseButton, which makes every shown button interactable. Without room
    // the offer stays readable, with a dimmed name.
    btn_useObject->interactable = hasRoom;
    txt_useObject->color = hasRoom ? color.WithAlpha(1) : Dimmed(color);
}

void CharacterStatsUI::Btn_UseObject(bool active) {
    // Copied because OnUse may change the target, and the withdrawal below must name the object
    // that was used.
    const Ref<UsableObject> object = usableObjectTarget_;
    // A hold-to-use object keeps its button after OnUse, so the release can still arrive here and
    // clear _pressed. The release is handled even if the button is no longer live.
    const Ref<IUOPress> held = AsHoldToUse(object);
    if (!active) {
        if (held) held->_pressed = false;
    } else if (CanUseObject()) {
        object->OnUse();
        // Using one object may already have offered the next.
        if (!held) PlayerInputManager::Instance->DisableUsableObjectButton(object, PlayerInputManager::kEveryPlayer);
    } else if (CanGetItem()) {
        TakeItem();
    }
}

void CharacterStatsUI::ResetUsableObject() {
    // The manager is told which object to withdraw, so this comes before the target is cleared.
    PlayerInputManager::Instance->DisableUsableObjectButton(usableObjectTarget_, PlayerInputManager::kEveryPlayer);
    usableObjectTarget_ = {};
}

void CharacterStatsUI::TakeItem() {
    // The next call empties tempItem_, so the drop is kept here. Clearing the offer after TakeInto
    // instead would wipe out any new one made while the item was being taken.
    const Ref<ItemDrop> drop = tempItem_;
    ActivateGetItem({}, "");
    drop->TakeInto(*character);
    if (PlayerInputManager::Instance) PlayerInputManager::Instance->OfferWhereStanding(character);
}

}  // namespace gloam
