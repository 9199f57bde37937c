// Handing items over: to and from a trader, into the storage chest, to the forge.
#include "game/actors/actor_rules.h"
#include "game/actors/character.h"
#include "game/combat/buff.h"
#include "game/core/character_statistic_database.h"
#include "game/core/file_based_prefs.h"
#include "game/core/game_manager.h"
#include "game/core/texts.h"
#include "game/economy/chest_container.h"
#include "game/economy/crafting_forge_ui.h"
#include "game/items/bag.h"
#include "game/items/inventory_manager.h"
#include "game/items/inventory_tabs.h"
#include "game/items/item_kinds.h"
#include "game/items/worn_slots.h"
#include "game/ui/warning_consumable.h"
#include "game/world_objects/uo_shop.h"
#include "platform/animation/animator.h"
#include "platform/widgets/widgets.h"

namespace gloam {
namespace {

constexpr float kMarkUpPerAnger = 0.5f;
constexpr float kBuyBackMarkUp = 1.2f;

// Each call raises the total and at most one finer counter: gear by its quality, the rest by kind.
// Gear of a quality outside 0 to 4 counts in the total alone.
void CountSale(const Shared<SO_Item>& item) {
    using enum StatisticTypesChilds;
    constexpr std::array kByQuality{itemsSell_rare0, itemsSell_rare1, itemsSell_rare2, itemsSell_rare3,
                                    itemsSell_rare4};
    const auto count = [](const Statistic& type) { CharacterStatisticDatabase::AddValue_All_Simple(type); };
    count(StatisticTypes::itemsSell);
    if (const auto gear = item.As<SO_ItemEquip>()) {
        if (HasIndex(kByQuality, static_cast<int>(gear->Quality))) count(kByQuality[static_cast<int>(gear->Quality)]);
    } else {
        count(item.As<SO_ItemUsable>() ? itemsSell_usable
              : bag::IsArtifact(item)  ? itemsSell_artifacts
                                       : itemsSell_crafting);
    }
}

// A single purchase goes into the bag as it is; the others come as any find does, and may be put on at once.
void Deliver(Character& hero, const Shared<SO_Item>& unit, bool straightToBag, bool announce) {
    // Passive items and units with an open stack take the way of a find even when bought singly,
    // since the push below would always make a separate entry.
    if (!straightToBag || bag::IsPassive(unit) || bag::OpenStackFor(hero, unit))
        return hero.AddItem(unit, {}, announce);
    hero.inventory.push_back(CopyOf(unit));
}

}  // namespace

int InventoryManager::PurchasePrice(const SO_Item& item) const {
    // Buying back ignores the hero's price buff and the trader's anger. The result is cut, not
    // rounded: an item that sold for 7 costs 8, from 8.4.
    if (CurrentState == InventoryStates::buyback) return TruncateToInt(item.PriceSell() * kBuyBackMarkUp);
    const float anger = 1 + kMarkUpPerAnger * FileBasedPrefs::GetInt("tragerAngry");
    // With a trade price of 100, a buff factor of 0.9 and an anger of 2, which doubles the price,
    // the item costs 180.
    return RoundToInt(MinusPercent(character->buff_itemsPriceMod) * item.PriceTrade() * anger);
}

void InventoryManager::SellThis(int index) {
    // A negative index means a worn piece, which is accepted only in the crafting state. For the
    // picked item the sell button must be on offer; any other index skips that test. CurrentState
    // then decides whether the item goes to the chest, to the forge or into a deal.
    if (index < 0 ? CurrentState != InventoryStates::crafting : index == selectedIndex && !IsOffered(butSell)) return;
    if (CurrentState == InventoryStates::chest) return PutInChest(index);
    if (CurrentState == InventoryStates::crafting) return GiveToForge(index);
    if (ShowsTraderList()) return Buy(index, 1);

    const Shared<SO_Item> item = EntryOf(character->inventory, index);
    if (!sell) return;
    if (!item) {
        GetComponent<InventoryTabs>()->UpdateButtons();
        return FinishDeal();
    }
    if (item->PriceSell() == 0) return;
    CountSale(item);
    Sell({item}, false);
}

void InventoryManager::SellAllItems() {
    const Shared<SO_Item> item = EntryOf(ShownList(), selectedIndex);
    if (!IsOffered(butSellAll) || !item) return;
    if (ShowsTraderList()) {
        // Remembered before Buy, which runs the whole deal including the redraw and the sort.
        const bool buyingBack = CurrentState == InventoryStates::buyback;
        Buy(selectedIndex, bag::UnitsIn(item));
        // Buying back everything may leave nothing more to buy back.
        if (buyingBack) GetComponent<InventoryTabs>()->UpdateButtons();
        return;
    }
    if (item->PriceSell() == 0) return;

    // A usable is sold as its one stack, anything else together with the entries GetItemsALL
    // returns. SpendStock is told the units in the first case and the number of entries in the
    // second, counted before Sell takes them out of the bag.
    const bool stack = static_cast<bool>(item.As<SO_ItemUsable>());
    const Items entries = stack ? Items{item} : GetItemsALL();
    bag::SpendStock(*item, stack ? bag::UnitsIn(item) : Count(entries));
    Sell(entries, true);
}

void InventoryManager::Buy(int index, int units) {
    const Shared<SO_Item> offer = activeShopObject ? EntryOf(ShownList(), index) : nullptr;
    if (!offer) return;
    selectedIndex = index;
    // The price is rounded per unit and then multiplied, so a stack costs exactly as much as its
    // units bought one by one at that price.
    const int total = PurchasePrice(*offer) * units;
    // All or nothing: if money or room falls short for the full number, no unit changes hands,
    // though the offer stays selected.
    if (total > Money() || bag::RoomFor(*character, offer) < units) {
        Play(RefusalSound);
        return Redraw();
    }
    GameManager::Instance->AddMoney(-total, false, true);
    const bool single = units == 1;
    for (int left = units; left > 0; --left) {
        // Units move one at a time, so each can find its own place in the bag. The offer is held
        // by a shared pointer and outlives its removal from the trader's list.
        const Shared<SO_Item> unit = bag::TakeFrom(ShownList(), offer, 1);
        // Only a single unit from the trade list may go straight to the bag. Larger purchases are
        // announced, single ones are not.
        Deliver(*character, unit, single && CurrentState == InventoryStates::trade, !single);
    }
    Play(SellSound);
    Redraw();
    FinishDeal();
}

void InventoryManager::Sell(const Items& entries, bool wholeStacks) {
    // Selling a passive item may end the very bargain under which it was priced.
    int earned = 0;
    // Selling a whole stack of 4 at 25 earns 100, a single unit of it 25.
    for (const Shared<SO_Item>& entry : entries) earned += entry->PriceSell() * (wholeStacks ? bag::UnitsIn(entry) : 1);
    GameManager::Instance->AddMoney(earned, false, true);
    for (const Shared<SO_Item>& entry : entries) {
        const Shared<SO_Item> sold = wholeStacks ? bag::TakeAll(*character, entry) : bag::Take(*character, entry, 1);
        // Feeds the list behind the BUYBACK tab. The tabs are refreshed further down, after this,
        // so that the tab can appear with the first sale.
        if (activeShopObject) activeShopObject->ItemsPlayerSold().push_back(sold);
    }
    if (!character->inventory.empty() && selectedIndex >= 0) {
        // Selling the last of 8 entries moves the selection from 7 to 6. An emptied bag or a
        // negative index is left alone.
        selectedIndex = std::min(selectedIndex, Count(character->inventory) - 1);
        if (selectedIndex < invSizeRect->Owner()->ChildCount())
            Selection::Set(invSizeRect->Owner()->Child(selectedIndex));
    }
    Play(SellSound);
    Redraw();
    GetComponent<InventoryTabs>()->UpdateButtons();
    FinishDeal();
}

void InventoryManager::FinishDeal() {
    UpdateStats();
    UpdateSort();
    // Putting something into the chest closes the screen before it gets here, so the coins move
    // only for deals made with the screen open.
    if (IsShown()) anim_Coins->SetTrigger("UP");
}

// Only a stack of more than one asks for an amount. An empty place goes on with nothing to store,
// which just closes the screen.
void InventoryManager::PutInChest(int index) {
    const Shared<SO_Item> item = EntryOf(character->inventory, index);
    if (item && bag::UnitsIn(item) > 1) return AskHowMany(index);
    selectedIndex = index;
    PutInChestConsumable(1);
}

// The index must name an existing entry, as it is not checked here; PutInChest sees to that.
void InventoryManager::AskHowMany(int index) {
    const Shared<SO_Item> stack = character->inventory[index];
    selectedIndex = index;
    // InventoryTabs::OnFrame clears this flag and skips that frame. It returns earlier while the
    // warning is open, so the skipped frame is the first one after the warning closes.
    showInventoryDelay = true;
    GameManager::Instance->WarningConsumable->ShowWarning(
        Format("{0} '{1}'?", Localize("UI/Words/PutIn"), stack->titleLocalized.Text()), stack->Icon,
        LocalizeUpper("UI/Words/PutIn"), 1, bag::UnitsIn(stack),
        [this, stack](int amount) {
            // Looked up anew because the bag may have changed while the question was open. The
            // captured pointer identifies the stack, not its former index.
            selectedIndex = IndexOf(character->inventory, stack);
            PutInChestConsumable(amount);
        },
        [this] { Redraw(); });
}

void InventoryManager::PutInChestConsumable(int count) {
    if (const Shared<SO_Item> entry = EntryOf(character->inventory, selectedIndex); entry && count > 0) {
        const auto passive = bag::IsPassive(entry) ? entry.As<SO_ItemUsable>() : nullptr;
        // Asked while the item is still in the bag, since taking a passive item out can end its
        // effect.
        const bool working = passive && character->ContainsEffectAndValue(passive->effect);
        if (passive) {
            Log::Info("Item is passive");
            Log::Info("Character contains this effect: {0}", working);
        }
        const Shared<SO_Item> stored = bag::Take(*character, entry, count);
        if (working) {
            const bool another = static_cast<bool>(character->InventoryGetBuffs(passive->effect->buffType));
            Log::Info("Needs add new effect: {0}", another);
        }
        // Counts the units that left: 2 if 2 of a stack of 5 are stored.
        if (stored.As<SO_ItemUsable>()) bag::SpendStock(*stored, bag::UnitsIn(stored));
        GameManager::Instance->ChestScreen->GetComponent<ChestContainer>()->PutInTheChest_Item(stored);
    }
    // Closes even when there was nothing to store. FinishDeal follows, so stats and order reflect
    // the reduced bag.
    Close();
    FinishDeal();
}

// The item leaves the hero first, since the forge may hand another back in the same call.
void InventoryManager::GiveToForge(int index) {
    // Without a forge nothing is taken, so no item can leave the hero with nowhere to go.
    if (!CraftingForgeUI::Instance) return;
    Shared<SO_Item> given;
    if (index < 0) {
        // For a worn piece the negative index is only a marker; the slot comes from selectedIndex
        // and is resolved before the piece is taken off.
        selectedIndex = worn::Resolve(*character, selectedIndex);
        given = worn::TakeOff(*character, selectedIndex);
        ShowGearOnHero();
    } else if (const Shared<SO_Item> entry = EntryOf(character->inventory, index)) {
        given = bag::Take(*character, entry, 1);
        if (given.As<SO_ItemUsable>()) bag::SpendStock(*given, 1);
    }
    // The flag tells the forge that the piece was worn. FinishDeal comes after, so an item handed
    // back in this call is already included in stats and sorting.
    if (given) CraftingForgeUI::Instance->ReturnItem(given, index < 0);
    FinishDeal();
}

}  // namespace gloam
