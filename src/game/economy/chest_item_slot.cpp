/*
 * Shows one cell of a chest and keeps its content in the prefs store. Initialize sets the item and
 * index and redraws everything from them, and InitializeLocked builds the locked look on top of an
 * empty cell. The static methods touch only the store, so drawing a cell does not save it, and
 * saving one does not redraw it. A press is passed with the cell's index to the ChestContainer
 * above it, which must therefore be among the cell's parents.
 */
#include "game/economy/chest_item_slot.h"

#include "game/core/file_based_prefs.h"
#include "game/core/game_manager.h"
#include "game/core/texts.h"
#include "game/economy/chest_container.h"
#include "game/economy/chest_item_string.h"
#include "game/economy/gear_effects.h"
#include "game/items/bag.h"
#include "game/items/inventory_manager.h"
#include "game/items/item_effect.h"
#include "game/items/item_kinds.h"
#include "game/ui/menu_tools.h"
#include "platform/render/sprite.h"
#include "platform/widgets/widgets.h"

namespace gloam {

REFLECT(ChestItemSlot, Component) {
    FIELDS(ItemIcon, ItemBG, CountBG, caption, GetItemButton, effectsList, LockSprite, EmptyEffectSprite, ColorGet,
           ColorEmpty);
    METHODS(Btn_PutOrGetItem);
}

namespace {

constexpr Color kIconColor = menu::Grey(0.9f);
constexpr Color kLockColor = menu::Grey(0, 0.6f);
constexpr Color kEmptyPipColor = menu::Grey(0.5f);
constexpr float kEmptyPipAngle = 45;
constexpr float kQualityAlpha = 0.5f;

// Stored chests are found again by this exact text, so changing the format loses them. Id "Camp"
// and cell 3 give "chestCamp3".
std::string CellKey(int cell, const std::string& chestCustomID) {
    return Format("chest{0}{1}", chestCustomID, cell);
}

// The first match wins: usables, then artifacts, then the item's own colour at half alpha. Empty
// cells, trash and common gear stay clear.
Color BackgroundOf(const Shared<SO_Item>& item) {
    const InventoryManager& inventory = *GameManager::Instance->Inventory;
    if (const auto usable = item.As<SO_ItemUsable>())
        return usable->passive ? inventory.colorPassives : inventory.colorUsables;
    if (bag::IsArtifact(item)) return inventory.colorArtifacts;
    const auto gear = item.As<SO_ItemEquip>();
    // The test for no item also guards the read of itemColor below.
    const bool plain = !item || item.As<SO_ItemTrash>() || (gear && gear->Quality == Qualities::COMMON1);
    return plain ? colors::kClear : item->itemColor.WithAlpha(kQualityAlpha);
}

}  // namespace

void ChestItemSlot::Initialize(Shared<SO_Item> held, int cell) {
    item = held;
    index = cell;
    locked = false;
    GetItemButton->interactable = true;
    ItemIcon->sprite = item ? item->Icon : nullptr;
    ItemIcon->color = kIconColor;
    ItemBG->color = BackgroundOf(item);
    CountBG->SetText(item.As<SO_ItemUsable>() ? ToText(bag::UnitsIn(item)) : "");
    item ? ShowCaption("UI/Words/PickUp", ColorGet) : ShowCaption("UI/Words/PutIn", ColorEmpty);
    DrawPips();
}

// Initialize must run first: it wipes icon, count and pips, but also unlocks the cell and enables
// the button, which is then undone here. Passing index back in keeps the cell's place.
void ChestItemSlot::InitializeLocked(bool buyText) {
    Initialize({}, index);
    locked = true;
    GetItemButton->interactable = buyText;
    ItemIcon->sprite = LockSprite;
    ItemIcon->color = kLockColor;
    ShowCaption("UI/Words/buy", buyText ? ColorGet : colors::kClear);
}

void ChestItemSlot::ShowCaption(const char* term, Color color) const {
    caption->SetTerm(term);
    caption->color = color;
}

void ChestItemSlot::DrawPips() const {
    const auto gear = item.As<SO_ItemEquip>();
    const gear_effects::List effects = gear ? gear->CurrentEffects() : gear_effects::List();
    // Filled pips come first, then empty slots, and the rest are hidden. With two effects and one
    // empty slot, places 0 and 1 show icons, place 2 the empty sprite turned by 45 degrees, and
    // place 3 nothing.
    for (const Ref<SceneObject>& pip : effectsList->Children()) {
        const int place = pip->SiblingIndex();
        const bool filled = HasIndex(effects, place);
        pip->SetActive(gear && place < Count(effects) + gear->emptySlotsCount);
        pip->SetLocalAngle(filled ? 0 : kEmptyPipAngle);
        pip->GetComponent<Image>()->sprite = filled ? gear_effects::IconOf(*effects[place]) : EmptyEffectSprite;
        pip->GetComponent<Image>()->color = filled ? colors::kWhite : kEmptyPipColor;
    }
}

void ChestItemSlot::SaveItem(const Shared<SO_Item>& stored, int cell, const std::string& chestCustomID) {
    FileBasedPrefs::SetString(CellKey(cell, chestCustomID), stored ? chest_item_string::Write(stored) : "");
}

Shared<SO_Item> ChestItemSlot::LoadItem(int cell, const std::string& chestCustomID) {
    try {
        return chest_item_string::Read(FileBasedPrefs::GetString(CellKey(cell, chestCustomID)));
    } catch (const DataError& error) {
        // The caller gets the same answer as for an empty cell, so one damaged text does not stop
        // the other cells from loading.
        Log::Error("ERROR on loading chest items: {0}", error.what());
        return {};
    }
}

void ChestItemSlot::SetUnreadTextAside(int cell, const std::string& chestCustomID) {
    const std::string key = CellKey(cell, chestCustomID);
    const std::string unread = FileBasedPrefs::GetString(key);
    // Skipping an empty text keeps it from wiping a copy set aside earlier. The original stays
    // under its own key until SaveItem replaces it.
    if (!unread.empty()) FileBasedPrefs::SetString(key + "_unread", unread);
}

void ChestItemSlot::Btn_PutOrGetItem() const {
    ChestContainer& chest = *GetComponentInParent<ChestContainer>();
    if (Time::RealNow() < chest.waitDelay) return;
    locked ? chest.ShowBuySlotWarning() : chest.BtnSlot_PutItem(index);
}

}  // namespace gloam
