/*
 * Rebuilds the shop's stock, known pieces and loadout from counters stored under the items' names,
 * and the kept hero's bag from its saved text. An item's counter is 0 while unknown, 1 once known,
 * and one more than the units in stock after that. A piece's counter is above kInLoadout while
 * worn, and the excess is its uses left. LoadBuyed fills the state for all classes, while the
 * reload methods refresh what depends on the selected hero. Bought items live in SO_ItemsDB->items
 * and kept ones in dungHasItems.
 */
#include "game/base/chose_chars_manager.h"
#include "game/core/file_based_prefs.h"
#include "game/core/json_helper.h"
#include "game/economy/items_shop_manager.h"
#include "game/items/items_data_base.h"
#include "game/items/so_item_body.h"
#include "game/items/so_item_head.h"
#include "game/items/so_item_shield.h"
#include "game/items/so_item_trash.h"
#include "game/items/so_item_usable.h"
#include "game/items/so_item_weapon.h"
#include "game/saving/dungeon_saving.h"
#include "platform/common/text.h"

namespace gloam {
namespace {

using Prefs = FileBasedPrefs;

// Far beyond anything that can be bought; a damaged counter must not fill the memory.
constexpr int kMostInStock = 1000;

int Counter(const SO_Item& item) {
    return Prefs::GetInt(item.Name);
}

// Counters of 0, 1 and below zero give none, 4 gives 3, and 5000 is cut to 1000.
int InStock(const SO_Item& item) {
    return Clamp(Counter(item), 1, kMostInStock + 1) - 1;
}

template <class Piece>
void PickLoadout(const std::vector<Shared<Piece>>& catalogue, Shared<Piece>& loadout) {
    const auto found = std::ranges::find_if(
        catalogue, [](const auto& piece) { return Counter(*piece) > ItemsShopManager::kInLoadout; });
    // Without a worn piece the loadout stays as it was, so a stale one must be cleared before the
    // call.
    if (found != catalogue.end()) loadout = *found;
}

std::vector<DungItem> ReadBag(const std::string& stored) {
    // A bag that cannot be parsed counts as empty, and loading goes on.
    try {
        return JsonHelper::FromJson<DungItem>(stored);
    } catch (const DataError& error) {
        Log::Warning("The kept hero's bag cannot be read: {0}", error.what());
        return {};
    }
}

}  // namespace

// A maxDurability of 10 gives 10 uses at a bld_blacksmith of 1 and 12 at 3.
int ItemsShopManager::UsesOf(const SO_ItemEquip& piece) {
    return piece.maxDurability + Prefs::GetInt("bld_blacksmith") - 1;
}

void ItemsShopManager::DefaultItems() const {
    for (const Shared<SO_Item>& item : SO_ItemsDB->defaultItems) {
        // Only a counter of 0 is raised, so stock and worn pieces keep theirs.
        if (item && Counter(*item) == 0) Prefs::SetInt(item->Name, 1);
    }
}

template <class Piece>
void ItemsShopManager::LoadPieces(const std::vector<Shared<Piece>>& catalogue, Shared<Piece>& loadout) {
    for (const Shared<Piece>& piece : catalogue) {
        const int counter = Counter(*piece);
        if (counter != 0) knownPieces.push_back(piece);
        if (counter > kInLoadout) loadout = piece;
        // Exactly kInLoadout means worn with no uses left. The piece goes back to 1: still known,
        // but to be bought again.
        if (counter == kInLoadout) Prefs::SetInt(piece->Name, 1);
    }
}

void ItemsShopManager::LoadBuyed() {
    ItemsDataBase& catalogue = *SO_ItemsDB;
    // Emptied first, since the loading below appends and a second call would double everything.
    catalogue.items.clear();
    knownPieces.clear();
    for (const Shared<SO_ItemUsable>& usable : catalogue.usableItems) {
        // Twelve units with a maxConsumable of 5 become stacks of 5, 5 and 2. maxConsumable must
        // be above zero, or the loop would not end.
        for (int left = InStock(*usable); left > 0; left -= maxConsumable) {
            // Each stack carries its own count and so needs a copy, while equal artifacts share
            // one object.
            const Shared<SO_ItemUsable> stack = CopyOf(usable);
            stack->count = std::min(left, maxConsumable);
            catalogue.items.push_back(stack);
        }
    }
    LoadPassiveItems();
    for (const Shared<SO_ItemTrash>& artifact : catalogue.artifactItems) {
        catalogue.items.insert(catalogue.items.end(), InStock(*artifact), artifact);
    }
    LoadPieces(catalogue.equipmentHead, Head);
    LoadPieces(catalogue.equipmentBody, Body);
    for (int index = 0; index < kCharacterClassCount; ++index) {
        LoadPieces(catalogue.WeaponsOf(static_cast<CharacterClasses>(index)), Weapons[index]);
        LoadPieces(catalogue.OffHandsOf(static_cast<CharacterClasses>(index)), SecondWeapons[index]);
    }
}

// Drops the passive entries and appends them anew, so it can run repeatedly. Those the kept hero
// holds, matched by name, stay out of the stock.
void ItemsShopManager::LoadPassiveItems() {
    std::vector<Shared<SO_Item>>& stock = SO_ItemsDB->items;
    std::erase_if(stock, [](const Shared<SO_Item>& item) {
        return item.As<SO_ItemUsable>() && item.As<SO_ItemUsable>()->passive;
    });
    for (const Shared<SO_ItemUsable>& passive : SO_ItemsDB->passiveItems) {
        const auto isSame = [&](const Shared<SO_Item>& kept) { return kept && kept->Name == passive->Name; };
        if (std::ranges::none_of(dungHasItems, isSame)) stock.insert(stock.end(), InStock(*passive), passive);
    }
}

void ItemsShopManager::ReloadSlot(EquipmentSlots slot) {
    using enum EquipmentSlots;
    const CharacterClasses hero = CCManager->SelectedClass();
    // `using enum` makes Head and Body name the slots here, so the members need `this->`.
    if (slot == Head) PickLoadout(SO_ItemsDB->equipmentHead, this->Head);
    if (slot == Body) PickLoadout(SO_ItemsDB->equipmentBody, this->Body);
    if (slot == Weapon || slot == Bow || slot == Staff)
        PickLoadout(SO_ItemsDB->WeaponsOf(hero), Weapons.at(CCManager->classIndex));
    if (slot == Shield || slot == Arrows || slot == Book)
        PickLoadout(SO_ItemsDB->OffHandsOf(hero), SecondWeapons.at(CCManager->classIndex));
}

void ItemsShopManager::ReloadSlotsAll() {
    Head = {};
    Body = {};
    Weapons.at(CCManager->classIndex) = {};
    SecondWeapons.at(CCManager->classIndex) = {};
    SecondWeapon_BERSERKER = {};
    for (const auto slot : {EquipmentSlots::Head, EquipmentSlots::Body, EquipmentSlots::Shield, EquipmentSlots::Weapon})
        ReloadSlot(slot);
    // No slot holds a kept piece any more, so the next drawing has nothing to take out.
    needReload = {};
    DrawSlots();
}

void ItemsShopManager::ReloadItems() {
    dung = CCManager->Hero().KeptHero();
    dungHasItems.clear();
    const std::string stored = Prefs::GetString(Format("CurInventory_{0}", CCManager->classIndex));
    if (!text::Trim(stored).empty()) {
        // The bonus chest adds the first passive item to the kept ones, but only when a bag was
        // stored.
        if (dung && dung->bonusChestActive) dungHasItems.push_back(SO_ItemsDB->passiveItems.at(0));
        for (const DungItem& record : ReadBag(stored)) {
            const Shared<SO_Item> item = DungeonSaving::ItemFrom(record);
            if (const Shared<SO_ItemUsable> stack = item.As<SO_ItemUsable>()) stack->count = record.count;
            if (item) dungHasItems.push_back(item);
        }
    }
    // Must follow the filling of dungHasItems, which decides what passive items are left out.
    LoadPassiveItems();
    DrawSlots();
}

}  // namespace gloam
