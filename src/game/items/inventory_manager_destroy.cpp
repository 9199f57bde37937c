// Destroying items for a few coins, singly or all that are alike.
#include "game/actors/character.h"
#include "game/core/game_manager.h"
#include "game/core/texts.h"
#include "game/items/bag.h"
#include "game/items/inventory_manager.h"
#include "game/items/item_kinds.h"
#include "game/items/worn_slots.h"
#include "game/ui/settings_manager.h"
#include "platform/widgets/widgets.h"

namespace gloam {
namespace {

// Turns items into coins, one or all alike, where alike means the same name and, for equipment,
// the lowest quality. A button press goes through AskToDestroy, which shows the possible yield or,
// if the player has switched warnings off, confirms at once. `destroyAll` carries the choice over
// to DestroyWarningConfirm, which removes items through DestroyThis and refreshes once at the end.
// QuickDestroy takes a shorter way without question or buttons.
bool IsPlain(const Shared<SO_Item>& item) {
    const auto gear = item.As<SO_ItemEquip>();
    return !gear || gear->Quality == Qualities::COMMON1;
}

// Skips empty places and returns a list of its own, so a caller can take items out of the bag
// while walking through it.
InventoryManager::Items AlikeIn(const InventoryManager::Items& bag, const SO_Item& reference) {
    InventoryManager::Items alike;
    std::ranges::copy_if(bag, std::back_inserter(alike),
                         [&](const auto& item) { return item && item->Name == reference.Name && IsPlain(item); });
    return alike;
}

}  // namespace

InventoryManager::Items InventoryManager::GetItemsALL() {
    const Shared<SO_Item> reference = GetItem();
    return reference && selectedIndex > worn::kArt1 ? AlikeIn(character->inventory, *reference) : Items();
}

bool InventoryManager::CanDestroyOrSellALL(Shared<SO_Item> item, int& count) {
    InventoryNormalize();
    const auto gear = item.As<SO_ItemEquip>();
    const bool enchanted = gear && !item.As<SO_ItemRing>() && gear->EffectsCount() > 0;
    // Written whatever the answer: 0 for passive items, 1 for enchanted or better ones, else the
    // number alike in the bag. A ring's effects do not count as enchantment.
    count = bag::IsPassive(item) ? 0 : enchanted || !IsPlain(item) ? 1 : Count(AlikeIn(character->inventory, *item));
    return selectedIndex >= 0 && count > 1;
}

void InventoryManager::DestroyThis(Shared<SO_Item> item, int index) {
    // The item must still be at the place given, else nothing is paid or removed.
    if (!item || item != (index < 0 ? worn::In(*character, index) : EntryOf(character->inventory, index))) return;
    GameManager::Instance->AddMoney(item->RollScrap(), true, false);
    index < 0 ? worn::TakeOff(*character, index) : bag::TakeAll(*character, item);
    FinishDeal();
}

void InventoryManager::QuickDestroy(Shared<SO_Item> item, int index) {
    // This way does not pass the buttons, so it has to refuse unique and usable items itself.
    if (!item || item->unique || item.As<SO_ItemUsable>()) return;
    DestroyThis(item, index);
    AfterDestroying();
}

void InventoryManager::AfterDestroying() {
    ShowGearOnHero();
    Redraw();
    Play(SellSound);
}

void InventoryManager::DestroyWarningButton() {
    if (IsOffered(butDestroy)) AskToDestroy(false);
}

void InventoryManager::DestroyALL_WarningButton() {
    if (IsOffered(butDestroyAll)) AskToDestroy(true);
}

void InventoryManager::AskToDestroy(bool all) {
    destroyAll = all;
    if (SettingsManager::IsOn(&SettingsManager::main_destrWithoutWarn)) return DestroyWarningConfirm();

    const Items doomed = all ? GetItemsALL() : Items{GetItem()};
    int least = 0, most = 0;
    for (const Shared<SO_Item>& item : doomed) {
        // The question gives the range for the whole lot: two items worth 3 to 7 each are
        // announced as 6 to 14.
        least += item->LeastScrap();
        most += item->MostScrap();
    }
    const std::string question = Localize(all ? "UI/Warning/DestroyItemAll" : "UI/Warning/DestroyItem");
    DestroyWarning->SetActive(true);
    DestroyWarning->GetComponentInChildren<Label>()->SetText(Format(question, least, most, Count(doomed)) + " " +
                                                             Localize("UI/Words/forCoins"));
}

void InventoryManager::DestroyWarningConfirm() {
    // The pick may have changed while the question stood open, so the button is asked again.
    if (!IsOffered(destroyAll ? butDestroyAll : butDestroy)) return;
    if (destroyAll) {
        // Each index is looked up afresh, since a removal shifts the entries behind it.
        for (const Shared<SO_Item>& item : GetItemsALL()) DestroyThis(item, IndexOf(character->inventory, item));
    } else {
        const Shared<SO_Item> item = GetItem();
        DestroyThis(item, selectedIndex);
    }
    AfterDestroying();
}

void InventoryManager::DestroyWarningCancel() {
    DisplayInventory(character->inventory, {});
}

}  // namespace gloam
