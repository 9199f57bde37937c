/*
 * Runs the chest screen: it loads the cells of one chest, moves items between a cell and the bag,
 * and sells further cells. Initialize must come first, since the character and the chest's ID that
 * it sets are used by nearly everything else. Pressing a filled cell hands its item out; pressing
 * an empty one opens the inventory, whose pick comes back through PutInTheChest_Item.
 * selectedIndex links those steps, so it has to keep naming the same cell until the item is
 * stored.
 */
#include "game/economy/chest_container.h"

#include "game/actors/character.h"
#include "game/core/file_based_prefs.h"
#include "game/core/game_manager.h"
#include "game/core/texts.h"
#include "game/economy/chest_item_slot.h"
#include "game/economy/item_sounds.h"
#include "game/items/bag.h"
#include "game/items/inventory_manager.h"
#include "game/items/so_item_usable.h"
#include "game/ui/dvui_controller.h"
#include "game/ui/warning_consumable.h"
#include "platform/audio/audio_clip.h"
#include "platform/common/calendar.h"
#include "platform/widgets/widgets.h"

namespace gloam {

REFLECT(ChestContainer, Component) {
    FIELDS(cells, warningGO, BtnSlot_Gold, BtnSlot_Gems, PriceSlot_Gold, PriceSlot_Gems, defaultSelected, sfx_onShow,
           sfx_onHide, sfx_onBuyCell);
    METHODS(HideChest, HideBuySlotWarning, BuySlot_Gold, BuySlot_Gems);
}

namespace {

using Prefs = FileBasedPrefs;

constexpr int kFreeCells = 5;
constexpr RunPrice kFirstCellPrice{5000, 75};
constexpr RunPrice kRisePerCell{5000, 25};
constexpr float kPauseDebounceSeconds = 0.3f;
// Pale, since a disabled button darkens its label and pure red could not be read.
constexpr Color kTooDearColor{1, 0.65f, 0.6f, 1};

}  // namespace

ChestItemSlot& ChestContainer::Slot(int index) const {
    return *cells->Child(index)->GetComponent<ChestItemSlot>();
}

// Each chest ID has its own count. The clamp keeps it between the free cells and the cells that
// exist, so a missing or too small value gives 5.
int ChestContainer::UnlockedCells() const {
    return Clamp(Prefs::GetInt("chestSlots" + tempCustomID, kFreeCells), kFreeCells, cells->ChildCount());
}

void ChestContainer::Initialize(Ref<Character> character, const std::string& chestCustomID) {
    // Both are set before UnlockedCells, which builds its key from the ID.
    tempCharacter = character;
    tempCustomID = chestCustomID;
    const int unlocked = UnlockedCells();
    for (int index = 0; index < cells->ChildCount(); ++index) {
        if (index < unlocked) {
            Slot(index).Initialize(ChestItemSlot::LoadItem(index, tempCustomID), index);
        } else {
            // True only for the first locked cell, the next one that can be bought.
            Slot(index).InitializeLocked(index == unlocked);
        }
    }
    UpdateNavigation(Control::Navigation::automatic);
    HideBuySlotWarning();
}

void ChestContainer::ShowChest_SFX() const {
    menu::Play(sfx_onShow);
}

void ChestContainer::HideChest() {
    // Makes repeated calls harmless: HandOut may ask for this once per dropped unit, yet the sound
    // plays and the players wake only once.
    if (!GetComponent<DVUI_Controller>()->show) return;
    menu::Play(sfx_onHide);
    GetComponent<DVUI_Controller>()->Hide();
    GameManager::Instance->CoopActivatePlayer(true, true);
    GameManager::Instance->pauseMenuDelay = Time::RealNow() + kPauseDebounceSeconds;  // Escape is also the pause key.
}

void ChestContainer::UpdateNavigation(Control::Navigation mode) const {
    for (int index = 0; index < cells->ChildCount(); ++index) Slot(index).GetItemButton->navigation = mode;
}

// Closing the inventory over the chest has woken both players; the chest stays with the one who opened it.
void ChestContainer::UpdateSelection() const {
    // The index may lie beyond the unlocked cells, for instance after a larger chest was open; the
    // default object is selected then.
    const bool inChest = selectedIndex < UnlockedCells();
    Selection::Set(inChest ? Slot(selectedIndex).GetItemButton->Owner() : defaultSelected);
    if (!tempCharacter) return;
    GameManager::Instance->CoopActivatePlayer(tempCharacter->PlayerID() == 0, tempCharacter->PlayerID() == 1);
}

void ChestContainer::BtnSlot_PutItem(int index) {
    if (warningGO->ActiveSelf()) return;
    GameManager& game = *GameManager::Instance;
    selectedIndex = index;
    game.Inventory->SetCharacter(tempCharacter);
    const Shared<SO_Item> item = Slot(index).item;
    if (!item) {
        // Cells stop taking part in navigation while the inventory lies over them;
        // PutInTheChest_Item turns it on again.
        UpdateNavigation(Control::Navigation::none);
        return game.DisplayChestInventory();
    }

    PlayPickUpSound(item);
    // A stack asks how many to take, from 1 to all of it, and the answer arrives later in
    // GetConsumables. A single unit is handed over at once.
    if (bag::UnitsIn(item) > 1) {
        return game.WarningConsumable->ShowWarning(
            Format("{0} '{1}'?", Localize("UI/Words/PickUp"), item->titleLocalized.Text()), item->Icon,
            LocalizeUpper("UI/Words/PickUp"), 1, bag::UnitsIn(item), [this](int count) { GetConsumables(count); }, {});
    }
    // The cell is emptied and saved before the item is handed out, because HandOut may close the
    // screen.
    Store({});
    HandOut(item, 1);
    if (!GameManager::isConnected()) return;
    for (const char* key : {"lastConnectChest_local", "lastConnectChest_cloud"})
        Prefs::SetInt(key, Calendar::Now().DayOfYear());
}

// Reads the cell again, as the answer comes after the press. Taking 3 of 10 stores a stack of 7
// and hands out a one-unit copy three times; taking all 10 empties the cell.
void ChestContainer::GetConsumables(int count) {
    const auto stack = Slot(selectedIndex).item.As<SO_ItemUsable>();
    if (!stack) return;
    const int taken = Clamp(count, 0, stack->count);
    // A separate copy is needed: setting the count on the stack itself would lose what remains in
    // the cell.
    const Shared<SO_ItemUsable> unit = CopyOf(stack);
    unit->count = 1;
    stack->count -= taken;
    stack->count > 0 ? PutInTheChest_Item(stack) : Store({});
    HandOut(unit, taken);
}

// What the bag has no room for falls at the hero's feet, and the screen closes to show it.
void ChestContainer::HandOut(const Shared<SO_Item>& item, int units) {
    InventoryManager& inventory = *GameManager::Instance->Inventory;
    inventory.SetCharacter(tempCharacter);
    for (int unit = 0; unit < units; ++unit) {
        // Checked anew for each unit, since every one added can use up room. With room for 2 of 5,
        // two go into the bag and three are dropped.
        if (bag::RoomFor(*tempCharacter, item) > 0) {
            tempCharacter->AddItem(item);
        } else {
            inventory.DropNotInventory(item);
            HideChest();
        }
    }
}

void ChestContainer::PutInTheChest_Item(Shared<SO_Item> item) {
    UpdateNavigation(Control::Navigation::automatic);
    // Has to come before Store, which overwrites the text saved for this cell.
    if (!Slot(selectedIndex).item) ChestItemSlot::SetUnreadTextAside(selectedIndex, tempCustomID);
    Store(item);
    UpdateSelection();
    PlayPickUpSound(item);
}

// Saves first, then redraws the cell from the same item. An empty item clears both.
void ChestContainer::Store(const Shared<SO_Item>& item) const {
    ChestItemSlot::SaveItem(item, selectedIndex, tempCustomID);
    Slot(selectedIndex).Initialize(item, selectedIndex);
}

// Rises with each cell bought: with 5 unlocked it is 5000 gold or 75 gems, with 7 it is 15000 or
// 125.
RunPrice ChestContainer::NextCellPrice() const {
    const int bought = UnlockedCells() - kFreeCells;
    return {kFirstCellPrice.gold + bought * kRisePerCell.gold, kFirstCellPrice.gems + bought * kRisePerCell.gems};
}

void ChestContainer::ShowBuySlotWarning() {
    const auto offer = [this](Button& button, Label& label, int amount, bool affordable) {
        button.interactable = affordable;
        label.SetText(ToText(amount, "0,0"));
        label.color = affordable ? Slot(0).ColorGet : kTooDearColor;
    };
    const RunPrice price = NextCellPrice();
    offer(*BtnSlot_Gold, *PriceSlot_Gold, price.gold, price.IsAffordable(true));
    offer(*BtnSlot_Gems, *PriceSlot_Gems, price.gems, price.IsAffordable(false));
    warningGO->SetActive(true);
    // Nothing stays selected under the offer; HideBuySlotWarning selects a cell or the default
    // again.
    Selection::Clear();
}

void ChestContainer::HideBuySlotWarning() {
    warningGO->SetActive(false);
    UpdateSelection();
}

void ChestContainer::BuySlot(bool inGold) {
    const int unlocked = UnlockedCells();
    // The check for a remaining cell stands first, so that nothing is paid when all are unlocked.
    // A failed payment leaves the chest as it was.
    if (unlocked == cells->ChildCount() || !NextCellPrice().Pay(inGold)) return;
    Prefs::SetInt("chestSlots" + tempCustomID, unlocked + 1);
    // Set before Initialize, which closes the offer and selects this cell. The old count is the
    // new cell's index: with 5 unlocked, the sixth cell has index 5.
    selectedIndex = unlocked;
    Initialize(tempCharacter, tempCustomID);
    menu::Play(sfx_onBuyCell);
}

void ChestContainer::OnFrame() {
    const Ref<GameManager> game = GameManager::Instance;
    if (!game || !GetComponent<DVUI_Controller>()->show) return;
    // A pause that was forced on the game has ended, and play goes on without the chest.
    if (game->screenState == ScreenStates::GAME) return HideChest();
    const bool covered = game->screenState != ScreenStates::OTHER || game->WarningConsumable->Owner()->ActiveSelf();
    if (covered || Time::RealNow() < waitDelay) return;

    const InputDataTriggers& pressed = menu::Pressed();
    // While the offer is open B closes only the offer, not the chest. X and Y obey the same
    // interactable flags as the buttons, so a price that is too high cannot be chosen from the pad
    // either.
    if (warningGO->ActiveSelf()) {
        if (pressed.Btn_B.triggered) return HideBuySlotWarning();
        if (pressed.Btn_X.triggered && BtnSlot_Gold->interactable) return BuySlot_Gold();
        if (pressed.Btn_Y.triggered && BtnSlot_Gems->interactable) BuySlot_Gems();
    } else if (pressed.Btn_B.triggered) {
        HideChest();
    } else if (!Selection::Current()) {
        // Gives the pad a starting point again when nothing is selected.
        Selection::Set(defaultSelected);
    }
}

}  // namespace gloam
