/*
 * Switches the inventory screen between pages and item lists, and turns pad input into calls on
 * the InventoryManager beside it. ChangeTab first refreshes which tabs are shown and settles on a
 * shown one, then switches the page, fills the grid and moves the selection. The trader's tabs
 * reuse the inventory page, with CurrentState telling the manager which list is on it. OnFrame
 * asks in a fixed order: open warnings, the destroy prompt, going back, turning tabs, then the
 * buttons of the current page. An earlier step can thereby keep a press from the later ones.
 */
#include "game/items/inventory_tabs.h"

#include "game/actors/character.h"
#include "game/base/character_stats_manager.h"
#include "game/coop/character_network_controller.h"
#include "game/core/file_based_prefs.h"
#include "game/core/game_manager.h"
#include "game/core/texts.h"
#include "game/economy/chest_container.h"
#include "game/items/inventory_manager.h"
#include "game/items/inventory_slot.h"
#include "game/items/item_details.h"
#include "game/items/so_item_usable.h"
#include "game/player/key_binding.h"
#include "game/ui/sfx_controller.h"
#include "game/ui/warning_consumable.h"
#include "game/ui/warning_popup.h"
#include "game/world/basic_list_adapter_bestiary.h"
#include "game/world/quest_manager_ui.h"
#include "game/world_objects/uo_shop.h"
#include "platform/widgets/widgets.h"

namespace gloam {

REFLECT(InventoryTabs, Component) {
    FIELDS(buttons, inventoryScreens, Y_Long);
    METHODS(ChangeTab);
}

namespace {

using States = InventoryManager::InventoryStates;
using enum InventoryTabs::Tabs;

constexpr int kTradingLevel = 4;  // of the trader's building
// By tab: what the other peers see above the hero, and where the shoulder button leads.
constexpr std::array kReportedState{1, 3, 2, 4};
// From the inventory this leads through quests, stats and bestiary back to the inventory. The
// trader's tabs lead straight back.
constexpr std::array kNextTab{QUESTS, BESTIARY, STATS, INVENTORY, INVENTORY, INVENTORY};

constexpr float kTapSeconds = 0.2f;
constexpr float kHoldSeconds = 0.5f;
constexpr float kChestDeafSeconds = 0.1f;
constexpr float kScrollPerFrame = 0.025f;

bool IsShown(Ref<Button> button) {
    return button->Owner()->ActiveSelf();
}

// The accept button belongs to a selected tab or sort button; only on a slot does it act on the item.
bool SlotIsSelected() {
    const Ref<SceneObject> selected = Selection::Current();
    return selected && selected->GetComponent<InventorySlot>();
}

}  // namespace

InventoryManager& InventoryTabs::Inventory() const {
    return *GetComponent<InventoryManager>();
}

void InventoryTabs::UpdateButtons() {
    const InventoryManager& screen = Inventory();
    // Empty outside sell mode, so both trader tabs vanish together with it, even if a shop object
    // is still set.
    const Ref<UO_Shop> trader = screen.sell ? screen.activeShopObject : nullptr;
    for (const int tab : {STATS, QUESTS, BESTIARY}) buttons[tab]->SetActive(!screen.sell);
    buttons[TRADE]->SetActive(trader && FileBasedPrefs::GetInt("bld_trader") >= kTradingLevel);
    buttons[BUYBACK]->SetActive(trader && !trader->ItemsPlayerSold().empty());
}

// Walks to the right from the wanted tab and falls back to the inventory past the end. In sell
// mode the shoulder button asks for QUESTS; that and BESTIARY are hidden, so it lands on TRADE if
// shown, else on BUYBACK, else on INVENTORY.
int InventoryTabs::FirstShownFrom(int index) const {
    while (HasIndex(buttons, index) && !buttons[index]->ActiveSelf()) ++index;
    return HasIndex(buttons, index) ? index : INVENTORY;
}

void InventoryTabs::ChangeTab(int index) {
    UpdateButtons();
    const int tab = FirstShownFrom(index);
    const Ref<CharacterStatsManager> sheet = GameManager::Instance->CSM;
    if (tab != currentTab) {
        // Returns before currentTab changes, so the stats page stays up until the player answers.
        if (currentTab == STATS && sheet->canReset()) return AskToDiscardPoints(tab);
        ReportTab(tab);
    }
    // Set before ShowPage and FillGrid, which both read it.
    currentTab = tab;
    if (tab == STATS) sheet->SetCharacter(Inventory().character);
    ShowPage();
    // Every turn of a tab clicks, also the first tab's as the screen opens.
    if (SFXController::Instance) SFXController::Instance->PlaySFX(Inventory().InvCloseSound);
    FillGrid();
    Inventory().invSizeRect->offset = {};
    // The selection ends on the tab button, not on a slot, so the accept button does nothing to an
    // item until the player moves to one.
    Selection::Set(buttons[tab]);
}

void InventoryTabs::AskToDiscardPoints(int index) {
    GameManager::Instance->WarningPopup->ShowWarning(Localize("UI/Warning/CharStatsNotSaved"),
                                                     LocalizeUpper("UI/Warning/Cancel"),
                                                     LocalizeUpper("UI/Warning/Confirm"), nullptr, [this, index] {
                                                         // The reset has to come first: ChangeTab asks
                                                         // canReset again and would otherwise raise the same
                                                         // question once more.
                                                         GameManager::Instance->CSM->ResetUpgrades();
                                                         ChangeTab(index);
                                                     });
}

void InventoryTabs::ReportTab(int tab) const {
    const Ref<Character> hero = GameManager::isConnected() ? GameManager::Instance->Player_Mine() : nullptr;
    const Ref<CharacterNetworkController> partner = hero ? hero->NetEntityCharacter() : nullptr;
    // The trader's tabs lie beyond the table and are not reported, nor is anything while the game
    // is not connected.
    if (partner && HasIndex(kReportedState, tab)) partner->ChangeGameState(kReportedState[tab]);
}

void InventoryTabs::ShowPage() {
    // In sell mode the inventory page stays up whatever the tab, while the "Open" mark still
    // follows currentTab. There may be fewer pages than buttons, hence the index test in the loop.
    const int page = Inventory().sell ? INVENTORY : currentTab;
    for (int tab = 0; tab < Count(buttons); ++tab) {
        buttons[tab]->Find("Open")->SetActive(tab == currentTab);
        if (HasIndex(inventoryScreens, tab)) inventoryScreens[tab]->SetActive(tab == page);
    }
    if (currentTab != BESTIARY) return;
    const auto bestiary = inventoryScreens[BESTIARY]->GetComponentInChildren<BasicListAdapterBestiary>();
    if (bestiary) bestiary->UpdateLocationsList();
}

void InventoryTabs::FillGrid() {
    InventoryManager& screen = Inventory();
    if (!screen.character) return;
    if (currentTab == INVENTORY) {
        // Only a trader's list is reset. A chest or crafting state survives, so the bag keeps its
        // purpose when the tab is filled again.
        if (screen.ShowsTraderList()) screen.CurrentState = States::def;
        screen.DisplayInventory(screen.character->inventory, {});
    } else if (currentTab == TRADE) {
        screen.CurrentState = States::trade;
        // The shop is not tested here: ChangeTab settles on a trader tab only if UpdateButtons has
        // just shown it, which requires a shop.
        screen.DisplayInventory(screen.activeShopObject->ItemsForTrade(), {});
    } else if (currentTab == BUYBACK) {
        SortBuybackInventory();
        screen.CurrentState = States::buyback;
        screen.DisplayInventory(screen.activeShopObject->ItemsPlayerSold(), {});
    }
    screen.UpdateEquipedInteractable(!screen.ShowsTraderList());
    screen.ShowSortButton(!screen.ShowsTraderList());
    screen.UpdateStats();
}

// Stacks of one kind merge without a limit.
void InventoryTabs::SortBuybackInventory() {
    if (!Inventory().activeShopObject) return;
    InventoryManager::Items& sold = Inventory().activeShopObject->ItemsPlayerSold();
    // Going from the back, an erase shifts only entries already visited. The first entry has
    // nothing before it to merge into.
    for (int index = Count(sold) - 1; index > 0; --index) {
        const auto stack = sold[index].As<SO_ItemUsable>();
        if (!stack) continue;
        // The search finds at least the stack itself, so the result is always valid; finding
        // itself means there is no earlier namesake. Two stacks of 3 and 2 with one name become a
        // single 5 at the earlier place.
        const auto first = std::ranges::find_if(sold, [&](const auto& entry) { return entry->Name == stack->Name; });
        if (*first == stack) continue;
        first->As<SO_ItemUsable>()->count += stack->count;
        sold.erase(sold.begin() + index);
    }
}

void InventoryTabs::OnFrame() {
    const GameManager& game = *GameManager::Instance;
    InventoryManager& screen = Inventory();
    // Stands before the delay flag is read, so the flag outlasts the warning and still swallows
    // one frame afterwards.
    if (game.WarningConsumable->Owner()->ActiveSelf() || game.WarningPopup->Owner()->ActiveSelf()) return;
    if (std::exchange(screen.showInventoryDelay, false) || !KeyBinding::Instance || !screen.character) return;

    InputData& input = KeyBinding::Instance->InputData();
    // While the prompt is open it takes all input; no other button reaches the tabs or the items.
    if (screen.DestroyWarning->ActiveSelf()) {
        if (input.WasPressed.Btn_A.triggered) screen.DestroyWarningConfirm();
        if (input.WasPressed.Btn_B.triggered) screen.DestroyWarningCancel();
        return;
    }
    if (input.WasPressed.Btn_B.triggered && GoBack(input)) return;
    if (input.WasPressed.Btn_R1.triggered) return ChangeTab(kNextTab[currentTab]);
    if (currentTab == QUESTS) return PressQuestButtons(input);
    if (currentTab == STATS || currentTab == BESTIARY || HoldToDestroy(input)) return;
    PressItemButtons(input);
    screen.details->Scroll(input.rotateDirection.y * kScrollPerFrame);
}

// False on the pages that answer the button themselves.
bool InventoryTabs::GoBack(InputData& input) {
    if (currentTab == STATS || currentTab == BESTIARY) return false;
    InventoryManager& screen = Inventory();
    if (currentTab != INVENTORY) {
        input.B_pressed = false;
        ChangeTab(INVENTORY);
    } else {
        // The chest's wait is set before the screen closes, to a moment 0.1 seconds ahead in real
        // time.
        if (screen.CurrentState != States::def && ChestContainer::Instance)
            ChestContainer::Instance->waitDelay = Time::RealNow() + kChestDeafSeconds;
        screen.Close();
    }
    return true;
}

// Also runs when the component is disabled, so a half-finished hold does not go on at the next
// opening. mustReleaseY_ is kept on purpose of its role: a Y still held must first be let go.
void InventoryTabs::Disable_Y_process() {
    y_press = false;
    cachedSelectedIndex = -1;
    y_time = Y_Long->fillAmount = 0;
}

// A tap destroys the picked item, and a hold all that are alike. True when the hold has just ended.
bool InventoryTabs::HoldToDestroy(InputData& input) {
    InventoryManager& screen = Inventory();
    // Once set, the lock holds until a frame sees Y up, so one long press cannot destroy a second
    // item.
    mustReleaseY_ &= input.Y_pressed;
    if (mustReleaseY_ || IsShown(screen.butSell) || (!y_press && !input.Y_pressed)) return false;
    // The first frame of a hold notes the picked item. If the selection moves before the end, the
    // hold is dropped and nothing is destroyed.
    if (!std::exchange(y_press, true)) cachedSelectedIndex = screen.selectedIndex;

    const bool several = IsShown(screen.butDestroyAll);
    if (cachedSelectedIndex == screen.selectedIndex) {
        if (input.Y_pressed) y_time += Time::RealDelta();
        Y_Long->fillAmount = y_time / kHoldSeconds;
        // Still filling: half full after 0.25 seconds. Returning false lets the other buttons work
        // meanwhile.
        if (input.Y_pressed && y_time < kHoldSeconds) return false;
        screen.destroyAll = several && input.Y_pressed;
        // A full hold always destroys, all alike if there are several. Released early, a lone item
        // is destroyed at any moment, but one of several only within 0.2 seconds; letting go after
        // 0.3 seconds then counts as a change of mind.
        if (input.Y_pressed || y_time < kTapSeconds || !several) screen.DestroyWarningConfirm();
    }
    mustReleaseY_ = input.Y_pressed;
    Disable_Y_process();
    return true;
}

void InventoryTabs::PressItemButtons(const InputData& input) {
    InventoryManager& screen = Inventory();
    const InputDataTriggers& pressed = input.WasPressed;
    if (pressed.Btn_A.triggered) {
        if (!SlotIsSelected()) return;
        if (InventoryManager::IsOffered(screen.butEquip)) return screen.EquipThisItemButton();
        if (InventoryManager::IsOffered(screen.butUse)) return screen.UseItem();
    } else if (pressed.Btn_X.triggered) {
        if (IsShown(screen.butSell)) return screen.SellThisButton();
        if (IsShown(screen.butDrop) && screen.CurrentState == States::def && !screen.sell)
            return screen.DropItemButton();
    } else if (pressed.Btn_Y.triggered) {
        // Needs no test here, since SellAllItems returns by itself when its button is not on
        // offer.
        screen.SellAllItems();
    } else if (screen.OffersQuickSlots()) {
        PressQuickSlotButtons(input);
    }
}

void InventoryTabs::PressQuickSlotButtons(const InputData& input) {
    InventoryManager& screen = Inventory();
    // A reference into the manager, so moving the cursor here changes the screen's own quick slot.
    int& cursor = screen.curUsableIndex;
    const int slots = screen.character->usablesSize;
    if (input.WasPressed.Btn_L1.triggered && cursor >= 0) {
        screen.SetUsableSlotButton(cursor);
        FileBasedPrefs::SetInt(Format("curUsableIndex_{0}", screen.playerID()), cursor);
    } else if (input.WasPressed.Btn_R2.triggered) {
        // Both directions wrap: with 4 slots, 3 steps on to 0 and 0 steps back to 3. From -1, no
        // slot yet, they lead to 0 and 3.
        cursor = (cursor + 1) % slots;
    } else if (input.WasPressed.Btn_L2.triggered) {
        cursor = (cursor > 0 ? cursor : slots) - 1;
    } else {
        // Without this the item details would be rebuilt on every frame without a press.
        return;
    }
    screen.DisplayItemDetails(screen.GetItem());
}

void InventoryTabs::PressQuestButtons(const InputData& input) const {
    const Ref<QuestManagerUI> log = QuestManagerUI::Instance;
    // Quest buttons count only while visible, so the pad cannot trigger an action the page does
    // not show.
    const auto offered = [](Ref<SceneObject> button) { return button && button->ActiveSelf(); };
    if (!log) return;
    if (input.WasPressed.Btn_X.triggered && offered(log->FollowButton)) log->ButtonFollowThisQuest();
    if (input.WasPressed.Btn_Y.triggered && offered(log->BestyButton)) log->ShowBesty();
}

}  // namespace gloam
