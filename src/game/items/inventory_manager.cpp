/*
 * Draws the inventory screen for one hero and keeps track of what is selected on it.
 * DisplayInventory is the full redraw: it sets the screen up on first use, tidies the bag, draws
 * the worn slots and the list, adds prices or the forge's shading, and ends with the details.
 * ShownList decides whether the list is the bag or one of a trader's. The slot handlers share
 * selectedIndex with GetItem: from zero up it is a place in a list, and below zero it is a worn
 * place.
 */
#include "game/items/inventory_manager.h"

#include <algorithm>

#include "game/actors/character.h"
#include "game/core/file_based_prefs.h"
#include "game/core/game_manager.h"
#include "game/core/texts.h"
#include "game/economy/crafting_forge_ui.h"
#include "game/items/bag.h"
#include "game/items/inventory_slot.h"
#include "game/items/item_details.h"
#include "game/items/item_kinds.h"
#include "game/items/worn_slots.h"
#include "game/player/key_binding.h"
#include "game/ui/sfx_controller.h"
#include "game/ui/tip_on_select.h"
#include "game/world/tower_mod.h"
#include "game/world_objects/uo_shop.h"
#include "platform/animation/animator.h"
#include "platform/widgets/widgets.h"

namespace gloam {

REFLECT_ENUM(InventoryManager::InventoryStates, def, chest, trade, buyback, crafting);
REFLECT_ENUM(InventoryManager::SortTypes, Type, Price, Efficiency, Quality);
REFLECT(InventoryManager, Component) {
    FIELDS(CurrentState, selectedIndex, bg_all, bg_itemDetails, bgColors, coopCharsColors, QualitiesColors,
           colorArtifacts, colorUsables, colorPassives, coopPlayerPrev, bonusChestObjectIcon, coopPlayerColorImg,
           coopPlayerIcon, coopPlayerID, InvOpenSound, InvCloseSound, EquipItemSound, UnequipItemSound, SelectItemSound,
           SellSound, RefusalSound);
    FIELDS(invSizeRect, equips, usSlots, detImage, details, inputTips_pc, DestroyWarning, butEquip, butDrop, butUse,
           butSell, butSellAll, butDestroy, butDestroyAll, bar_HP, bar_MP, txt_HP, txt_MP, txt_Coins, txt_Gems,
           txt_ListTitle, txt_Places, anim_Coins, sortButtonsContainer, sortTypePreview);
    METHODS(Close, EquipThisItemButton, UseItem, DropItemButton, SetUsableSlotButton, SellThisButton, SellAllItems,
            DestroyWarningButton, DestroyALL_WarningButton, DestroyWarningConfirm, DestroyWarningCancel,
            ToggleSortContainer, SortContainerSet);
}

namespace {

// While the world runs on behind the screen, more of it shows through.
constexpr float kVeil = 0.96f;
constexpr float kLiveVeil = 0.25f;
constexpr float kLiveDetailsAlpha = 0.8f;

constexpr float kBagInset = 12;
// A worn piece's inset is told in a slot of kWornSlotSize; it keeps its share of a slot that a squarer window narrows,
// as the slot's silhouettes do.
constexpr float kWornInset = 25;
constexpr float kWornSlotSize = 134;
// Pictures are shaded a little, so that what the forge can take stands out when it is picking.
constexpr Color kIconColor{0.75f, 0.75f, 0.75f, 1};
// These shades are set after the slot's picture has been drawn with kIconColor, and replace it.
constexpr Color kTakenByForge{0.9f, 0.9f, 0.9f, 1};
constexpr Color kWornArtifactColor{0.85f, 0.85f, 0.85f, 1};
constexpr Color kRefusedByForge{0.2f, 0.2f, 0.2f, 0.9f};
constexpr Color kWorthless{0.32f, 0.32f, 0.32f, 0.75f};
constexpr float kCountSize = 38;
constexpr float kCrowdedCountSize = 30;

InventorySlot& SlotIn(Ref<SceneObject> holder, int index) {
    // The holder must have a child at this index with an InventorySlot on it; nothing is checked.
    return *holder->Child(index)->GetComponent<InventorySlot>();
}

void ShowGauge(Image& bar, Label& text, float current, float maximum) {
    // A maximum of zero shows an empty bar and avoids the division.
    bar.fillAmount = maximum > 0 ? current / maximum : 0;
    // Rounded up, so that a hero with 0.4 of 100 left reads 1/100 and not 0/100.
    text.SetText(Format("{0}/{1}", CeilToInt(current), CeilToInt(maximum)));
}

const char* ListTitle(InventoryManager::InventoryStates state) {
    switch (state) {
        case InventoryManager::InventoryStates::trade: return "UI/Inventory/Tabs/Trade";
        case InventoryManager::InventoryStates::buyback: return "UI/Inventory/Tabs/BuyBack";
        default: return "UI/Inventory/Tabs/Bag";
    }
}

bool ForgeRefuses(const Shared<SO_Item>& item) {
    const Ref<CraftingForgeUI> forge = CraftingForgeUI::Instance;
    // Without a forge, or while it is still empty, nothing is refused.
    return forge && forge->HasAnyItem() && !forge->CanCraft(item);
}

}  // namespace

int InventoryManager::playerID() const {
    return character ? character->PlayerID() : 0;
}

bool InventoryManager::IsInventoryFull() const {
    // No hero counts as a full bag.
    return !character || !character->IsInventoryHasPlace();
}

bool InventoryManager::ShowsTraderList() const {
    return CurrentState == InventoryStates::trade || CurrentState == InventoryStates::buyback;
}

int InventoryManager::Money() {
    return GameManager::Instance->curMoney + GameManager::Instance->moneyMod;
}

void InventoryManager::Play(const Shared<AudioClip>& sound) {
    if (SFXController::Instance) SFXController::Instance->PlaySFX(sound);
}

Shared<SO_Item> InventoryManager::EntryOf(const Items& list, int index) {
    // DisplayInventory asks for each slot, also those past the end of the list, and relies on
    // getting null there.
    return HasIndex(list, index) ? list[index] : nullptr;
}

InventoryManager::Items& InventoryManager::ShownList() const {
    // Without a shop object even the trader states fall back to the bag. The result is a reference
    // to the live list, and the fallback needs a hero.
    if (!activeShopObject || !ShowsTraderList()) return character->inventory;
    return CurrentState == InventoryStates::trade ? activeShopObject->ItemsForTrade()
                                                  : activeShopObject->ItemsPlayerSold();
}

void InventoryManager::Close() {
    GameManager::Instance->ShowInventory(false, playerID());
}

// Called by the first DisplayInventory that has a hero.
void InventoryManager::Init() {
    inited_ = true;
    UpdateEquipedInteractable(!ShowsTraderList());
    // Has to be settled before SetCharacter, which picks the strength of the veil by it.
    autoUpdateStats = GameManager::isConnected() || TowerMod::isActive(TowerMod::ModTypes::DisableInvPause);
    if (autoUpdateStats) bg_itemDetails->color.a = kLiveDetailsAlpha;
    // The hero is already set; this call is for the background colour.
    SetCharacter(character);
    ShowSortContainer(false);
}

void InventoryManager::SetCharacter(Ref<Character> hero) {
    character = hero;
    // The class of the hero is the index, so bgColors needs an entry for each class.
    if (hero)
        bg_all->color = bgColors.at(static_cast<int>(hero->charClass)).WithAlpha(autoUpdateStats ? kLiveVeil : kVeil);
}

void InventoryManager::ShowPlayerPreview(Ref<Character> hero) {
    // The preview is for a split screen, where it tells the players apart.
    const bool shown = hero && KeyBinding::Instance && KeyBinding::Instance->IsSplitScreen();
    coopPlayerPrev->SetActive(shown);
    if (!shown) return;
    coopPlayerColorImg->color = coopPlayerID->color = coopCharsColors.at(static_cast<int>(hero->charClass));
    coopPlayerIcon->sprite = hero->icon;
    // Players count from 0 inside and from 1 on the screen.
    coopPlayerID->SetText(Format(Localize("Network/SplitScreen/PlayerIdShort"), hero->PlayerID() + 1));
}

void InventoryManager::UpdateEquipedInteractable(bool defaultState) {
    for (int button = 0; button < worn::kSlotCount; ++button) {
        const InventorySlot& slot = SlotIn(equips, button);
        // Buttons count from 0, worn places have numbers of their own, and SlotOfButton leads from
        // one to the other.
        const bool open = worn::IsOpen(worn::SlotOfButton(button));
        slot.GetComponent<Button>()->interactable = defaultState && open;
        // The hint is there for slots that are still closed, whatever state the screen is in.
        if (const Ref<TipOnSelect> hint = slot.GetComponent<TipOnSelect>()) hint->SetEnabled(!open);
    }
}

void InventoryManager::UpdateInventorySlots() {
    if (!character) return;
    // Empty entries must go before drawing, since a slot shows the entry with its own index.
    std::erase(character->inventory, Shared<SO_Item>());
    // With a capacity of 12, the children 0 to 11 are shown and the rest hidden.
    for (const Ref<SceneObject>& slot : invSizeRect->Owner()->Children())
        slot->SetActive(slot->SiblingIndex() < bag::Capacity(*character));
}

void InventoryManager::InventoryNormalize() {
    Items& bag = character->inventory;
    // Runs from the back, so that an erase moves only entries that have been looked at already.
    for (int index = Count(bag) - 1; index >= 0; --index) {
        if (bag[index]) continue;
        bag.erase(bag.begin() + index);
        if (index == selectedIndex) --selectedIndex;
    }
}

void InventoryManager::DisplayInventory(const Items& itemsList, Shared<SO_Item> curItem) {
    if (!character) return;
    if (!inited_) Init();
    showInventoryDelay = true;
    bonusChestObjectIcon->SetActive(character->bonusChestActive);
    txt_ListTitle->SetTerm(ListTitle(CurrentState));
    txt_Places->SetEnabled(!ShowsTraderList());
    txt_Places->SetText(Format("{0}/{1}", Count(character->inventory), bag::Capacity(*character)));
    // A redraw withdraws an open question about destroying an item.
    DestroyWarning->SetActive(false);
    // The list passed in may be the hero's own bag, so it is tidied before the slots below read
    // from it.
    UpdateInventorySlots();
    DrawWornSlots();

    for (int index = 0; index < invSizeRect->Owner()->ChildCount(); ++index) {
        InventorySlot& slot = SlotIn(invSizeRect->Owner(), index);
        const Shared<SO_Item> item = EntryOf(itemsList, index);
        // This resets the slot's colour, text and alignment, so the price and the forge's shading
        // have to follow it.
        CreateChildImage(slot, item);
        if (item && IsSellingState()) WritePrice(slot, item);
        if (item && CurrentState == InventoryStates::crafting)
            slot.icon->color = ForgeRefuses(item) ? kRefusedByForge : kTakenByForge;
    }
    DisplayItemDetails(curItem);
}

void InventoryManager::Redraw() {
    // The list is read afresh each time, so the details follow whatever now stands at the selected
    // index.
    if (character) DisplayInventory(ShownList(), EntryOf(ShownList(), selectedIndex));
}

void InventoryManager::DrawWornSlots() {
    for (int button = 0; button < worn::kSlotCount; ++button) {
        InventorySlot& slot = SlotIn(equips, button);
        const int place = worn::SlotOfButton(button);
        // The item comes from the resolved place, while the ring test, the shading and the lock go
        // by the button's own place.
        const Shared<SO_Item> item = worn::In(*character, worn::Resolve(*character, place));
        // Only a ring keeps its own inset on the body.
        const bool ring = place == worn::kRing1 || place == worn::kRing2;
        // Passing -1 asks for the usual inset of a worn slot.
        CreateChildImage(slot, item, item && ring ? item->CustomInvIconBorder : -1, BorderColor(item));
        if (item && place <= worn::kArt1) slot.icon->color = kWornArtifactColor;
        // An empty slot shows its silhouette if it is open and a lock if it is closed. An item
        // hides the silhouette.
        slot.placeholder->SetEnabled(!item && worn::IsOpen(place));
        slot.lock->SetEnabled(!worn::IsOpen(place));
    }
}

// Clear for what is common.
Color InventoryManager::BorderColor(const Shared<SO_Item>& item) const {
    // Usables are coloured by kind and never get as far as quality.
    if (const auto usable = item.As<SO_ItemUsable>()) return usable->passive ? colorPassives : colorUsables;
    // What is neither gear nor an artifact stays at this grade.
    Qualities quality = Qualities::COMMON1;
    if (const auto gear = item.As<SO_ItemEquip>()) quality = gear->Quality;
    if (bag::IsArtifact(item)) quality = item.As<SO_ItemTrash>()->Quality;
    // Answered before the table, as this quality has a colour of its own.
    if (quality == Qualities::ARTIFACT) return colorArtifacts;
    const int grade = static_cast<int>(quality);
    // A grade without an entry in the table gets no visible border.
    return HasIndex(QualitiesColors, grade) ? QualitiesColors[grade] : colors::kClear;
}

void InventoryManager::CreateChildImage(InventorySlot& slot, const Shared<SO_Item>& item) const {
    CreateChildImage(slot, item, item ? item->CustomInvIconBorder : -1, BorderColor(item));
}

void InventoryManager::CreateChildImage(InventorySlot& slot, const Shared<SO_Item>& item, int customBorder,
                                        Color border) const {
    // A custom border counts double on the body: 10 becomes 20 there and stays 10 in the bag. A
    // negative one means the usual inset, 25 or 12.
    const float inset = customBorder >= 0 ? customBorder * (slot.worn ? 2 : 1) : slot.worn ? kWornInset : kBagInset;
    if (slot.worn) {
        // An inset of 25 is about 0.19 of the slot, so the picture spans from 0.19 to 0.81 of it.
        // At 0.5 both edges meet, and more would turn them round.
        const float share = std::clamp(inset / kWornSlotSize, 0.f, 0.5f);
        slot.icon->Box()->SetAnchors({share, share}, {1 - share, 1 - share});
        // The anchors carry the whole inset here, so a margin would add to it.
        slot.icon->Box()->margin = {};
    } else {
        slot.icon->Box()->margin = {inset, inset, inset, inset};
    }
    slot.icon->sprite = item ? item->Icon : nullptr;
    // Slots are used again on each redraw, so whatever WritePrice or the shading changed last time
    // is put back here and below, also for an empty slot.
    slot.icon->color = kIconColor;
    slot.border->color = border;
    // A single item shows no number.
    slot.count->SetText(bag::UnitsIn(item) > 1 ? ToText(bag::UnitsIn(item)) : "");
    slot.count->align = Label::Justify::right;
    slot.count->fontSize = kCountSize;
}

void InventoryManager::WritePrice(InventorySlot& slot, const Shared<SO_Item>& item) const {
    // A trader's lists show what the hero would pay, the bag what the hero would get.
    const int price = ShowsTraderList() ? PurchasePrice(*item) : item->PriceSell();
    // An item that brings nothing is greyed and gets no price. In the trade list a price of 0 is
    // written out like any other.
    if (price == 0 && CurrentState != InventoryStates::trade) {
        slot.icon->color = kWorthless;
        return;
    }
    const int units = bag::UnitsIn(item);
    // Red marks what the hero cannot pay for; a price equal to the money is still orange. Selling
    // is never red.
    const char* color = ShowsTraderList() && price > Money() ? "red" : "orange";
    // A stack of 5 at 120 reads 120 in small type and then 5, replacing the plain count.
    slot.count->SetText(Format("<color={0}><size=22>{1}</size></color>", color, price) +
                        (units > 1 ? " " + ToText(units) : ""));
    if (units < 2) slot.count->align = Label::Justify::center;
    // Four digits of price beside two of count, as 1000 and 10, need the smaller type.
    if (price >= 1000 && units > 9) slot.count->fontSize = kCrowdedCountSize;
}

void InventoryManager::UpdateStats() {
    if (!character) return;
    ShowGauge(*bar_HP, *txt_HP, character->HP_cur(), character->HP_max());
    // The second gauge shows the hero's ST values.
    ShowGauge(*bar_MP, *txt_MP, character->ST_cur(), character->ST_max());
    txt_Coins->SetText(AmountText(Money()));
    txt_Gems->SetText(AmountText(FileBasedPrefs::GetInt("gems")));
}

void InventoryManager::OnPhysicsStep() {
    // Refreshed on each step only if Init found that the world runs on behind the screen.
    if (autoUpdateStats) UpdateStats();
}

void InventoryManager::Pick(int index) {
    // The exchange comes first in the condition, so the index is stored even while the screen is
    // hidden. The sound needs both a change and a visible screen.
    if (std::exchange(selectedIndex, index) != index && IsShown()) Play(SelectItemSound);
}

void InventoryManager::OnSlotDown(int index) {
    DestroyWarning->SetActive(false);
    const Shared<SO_Item> item = character ? EntryOf(ShownList(), index) : nullptr;
    // A press on an empty slot clears the details but leaves the earlier selection in place.
    if (item) Pick(index);
    DisplayItemDetails(item);
    ShowSortContainer(false);
}

void InventoryManager::OnEquipDown(int index) {
    DestroyWarning->SetActive(false);
    // The range is checked before the number is turned into a worn place.
    if (!character || index < 0 || index >= worn::kSlotCount) return;
    // Worn places are negative, which is how GetItem knows to look on the body and not in the bag.
    Pick(worn::Resolve(*character, worn::SlotOfButton(index)));
    DisplayItemDetails(GetItem());
}

// Needs a hero. An index from zero up is looked up in the bag, even while a trader's list is
// shown.
Shared<SO_Item> InventoryManager::GetItem() {
    if (selectedIndex >= 0) return EntryOf(character->inventory, selectedIndex);
    // The worn place is resolved again and stored, so that the selection matches the item
    // returned.
    selectedIndex = worn::Resolve(*character, selectedIndex);
    return worn::In(*character, selectedIndex);
}

}  // namespace gloam
