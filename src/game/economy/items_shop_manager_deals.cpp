// Buying, giving back and selling. A click only proposes a deal; its one confirmation pays and delivers.
#include "game/actors/mob.h"
#include "game/base/chose_chars_manager.h"
#include "game/base/hiring_controller.h"
#include "game/base/pet_ui_controller.h"
#include "game/combat/buff.h"
#include "game/core/file_based_prefs.h"
#include "game/core/game_manager.h"
#include "game/core/texts.h"
#include "game/economy/item_sounds.h"
#include "game/economy/items_shop_manager.h"
#include "game/items/bag.h"
#include "game/items/item_kinds.h"
#include "game/items/items_data_base.h"
#include "game/player/key_binding.h"
#include "game/saving/dungeon_saving.h"
#include "game/ui/warning_consumable.h"
#include "platform/reflect/json.h"
#include "platform/widgets/widgets.h"

namespace gloam {
namespace {

using enum ItemsClasses;
using Prefs = FileBasedPrefs;

constexpr int kWorthPerGem = 10;
constexpr const char* kResetsKey = "oblivionPriceMod";
constexpr int kGemsPerReset = 100, kMostResetsCounted = 15;
// Only words the question; AddLvlGreat does the actual giving, so the two have to be kept in step.
constexpr int kGreatPoints = 10;
constexpr float kDeafSeconds = 0.1f;

bool IsReset(const SO_Item& item) {
    return item.itemClass == _OBLIVION || item.itemClass == _OBLIVIONGREAT;
}

bool IsLesson(const SO_Item& item) {
    return item.itemClass == _ADD_XP || item.itemClass == _ADD_XP_GREAT;
}

// Clamped on reading too, so a stored value outside 0 to 15 cannot push the price beyond its
// bounds.
int ResetsSoFar() {
    return Clamp(Prefs::GetInt(kResetsKey), 0, kMostResetsCounted);
}

// Told by the effect it carries, not by name; an item without an effect is never one.
bool IsBonusChest(const Shared<SO_Item>& item) {
    const auto usable = item.As<SO_ItemUsable>();
    return usable && usable->effect && usable->effect->buffType == BuffTypes::AddInvSlots;
}

std::string ForGems(const char* term, int gems) {
    return Format("{0} <color=#98FF00>{1}</color> {2}?", Localize(term), gems, Localize("UI/Words/forGems"));
}

std::string SellForCoins(int coins) {
    return Format("{0} <color=yellow>{1}</color> {2}?", Localize("UI/Shop/BuyBack"), coins,
                  Localize("UI/Words/forCoins"));
}

}  // namespace

// Unique usables are priced in gems directly; all else is priced in worth, ten to a gem. Units are
// multiplied before dividing, so three at 25 cost 75 / 10 = 7 gems, while one alone costs 2. A
// reset adds 100 gems for each earlier one: after two it costs 200 more, and after fifteen or more
// 1500 more.
int ItemsShopManager::PriceOf(const Shared<SO_Item>& item, int units) {
    if (!item->unique || !item.As<SO_ItemUsable>()) return units * item->PriceNormal / kWorthPerGem;
    return units * item->PriceNormal + (IsReset(*item) ? kGemsPerReset * ResetsSoFar() : 0);
}

// Opens no window itself, so the caller shows the one that fits. The focus is remembered for
// RestoreSelection and then cleared, so a press does not also reach the control behind the
// question.
void ItemsShopManager::Propose(Deal deal) {
    deal_ = std::move(deal);
    // On a pad the press that opened the question could also confirm it, so WarningComplete stays
    // deaf for a tenth of a second.
    if (KeyBinding::UsesGamepad()) warningDelay_ = Time::RealNow() + kDeafSeconds;
    if (Selection::Current()) prevSelected_ = Selection::Current();
    Selection::Clear();
}

void ItemsShopManager::ShowWarning(const std::string& text, Deal deal) {
    Propose(std::move(deal));
    warningText->SetText(text);
    menu::Open(BuyWarning);
    menu::Play(sfx_warningShow);
}

void ItemsShopManager::RestoreSelection() const {
    // The remembered control may have been hidden or redrawn since; the focus is then left alone.
    if (menu::IsShown(prevSelected_)) Selection::Set(prevSelected_);
}

void ItemsShopManager::CloseWarning() {
    deal_.reset();
    KeyBinding::Vibrate(0.3f, 0.05f, true);
    RestoreSelection();
    menu::Close(BuyWarning);
    menu::Play(sfx_warningCancel);
}

void ItemsShopManager::Button_CloseHiringScreen() {
    deal_.reset();
    RestoreSelection();
    menu::Close(HiringScreen->Owner());
}

void ItemsShopManager::WarningComplete() {
    if (!deal_ || Time::RealNow() < warningDelay_) return;
    // Taken out and cleared before anything is delivered, so a second confirmation finds no deal
    // and cannot pay or deliver twice.
    const Deal deal = std::move(*deal_);
    deal_.reset();
    KeyBinding::Vibrate(0.4f, 0.1f, true);
    // The deal does not say which window asked, so both are closed.
    menu::Close(BuyWarning);
    menu::Close(HiringScreen->Owner());
    RestoreSelection();
    // The gems may have changed under the open question (a cloud load, the exchange): a deal they no longer cover is
    // dropped rather than taking the balance below zero.
    if (deal.gems > 0 && deal.gems > Gems()) return;

    // Refunds and sales come through here with a price of 0; their own delivery adds the gems or
    // coins.
    Prefs::AddInt("gems", -deal.gems);
    deal.deliver();
    PlayOnceShown(SfxBuyItem);
    if (deal.keepsListOpen) {
        // The name is read before the list is redrawn, because the focus has to find the same
        // entry among the new buttons. An entry that can no longer be bought is passed over.
        const std::string entry = prevSelected_ ? prevSelected_->Name() : "";
        ShowItemsList();
        for (const Ref<Button>& redrawn : ScrollShop->content->GetComponentsInChildren<Button>()) {
            if (redrawn->Owner()->Name() == entry && redrawn->interactable) redrawn->Select();
        }
    } else {
        ShowShop(false);
    }
    RefreshHero();
}

void ItemsShopManager::BuyItemButton(int index) {
    const Items catalogue = ItemCatalogue();
    // Checked again on the click, since the button's index is only a place in a catalogue built
    // afresh here.
    if (!HasIndex(catalogue, index) || !CanBuy(catalogue[index])) return;
    const Shared<SO_Item>& item = catalogue[index];
    // Potions and Food come before Unique and are sold by the stack, so they go to the amount
    // picker.
    if (itemsTabCur < ItemsTabs::Unique) return ShowWarningConsumable(item.As<SO_ItemUsable>());
    if (IsReset(*item) || IsLesson(*item)) return OfferService(item.As<SO_ItemUsable>());

    // Holds the item by value: the catalogue is local and gone by the time the player answers. The
    // counter goes from 1, offered, to 2, which means one in stock.
    const auto stockIt = [this, item] {
        SO_ItemsDB->items.push_back(item);
        Prefs::AddInt(item->Name, 1);
    };
    ShowWarning(ForGems("UI/Shop/BuyFor", PriceOf(item)), {PriceOf(item), stockIt});
}

// The picker calls back with an amount instead of going through a deal, so the purchase checks the
// balance and takes the gems itself.
void ItemsShopManager::ShowWarningConsumable(const Shared<SO_ItemUsable>& item) {
    const auto buy = [this, item](int count) {
        if (PriceOf(item, count) > Gems()) return;
        // The amount is written into a copy, so the catalogue's item keeps its own count. Buying 3
        // with the counter at 1 makes it 4, which reads as 3 in stock.
        const Shared<SO_ItemUsable> stack = CopyOf(item);
        stack->count = count;
        SO_ItemsDB->items.push_back(stack);
        Prefs::AddInt("gems", -PriceOf(item, count));
        Prefs::AddInt(item->Name, count);
        PlayOnceShown(SfxBuyItem);
        ShowShop(false);
    };
    WarningConsumable->ShowWarning(Format("{0} \"{1}\"?", Localize("UI/Words/buy"), item->titleLocalized.Text()),
                                   item->Icon, LocalizeUpper("UI/Words/buy"), 1, maxConsumable, buy, [this] {
                                       // A purchase has closed the list by now, so the focus goes
                                       // to the slot that opened it. After a cancel the list is
                                       // still open and keeps its own.
                                       if (!menu::IsOpen(Shop)) Selection::Set(listOpener_);
                                       RefreshHero();
                                   });
    WarningConsumable->SetComparator(Gems(), item->PriceNormal, gemIcon, kWorthPerGem);
}

void ItemsShopManager::OfferService(const Shared<SO_ItemUsable>& service) {
    const ItemsClasses kind = service->itemClass;
    const auto serve = [this, service, kind] {
        // Counted on delivery, so a declined question does not raise the price. Both kinds of
        // reset share the counter: resetting a pet makes the next skill reset dearer too.
        if (IsReset(*service)) Prefs::SetInt(kResetsKey, std::min(ResetsSoFar() + 1, kMostResetsCounted));
        if (kind == _OBLIVION) CCManager->PetsUI->ResetCurrentPet();
        if (kind == _OBLIVIONGREAT) CCManager->ResetSkills(service->useSound, true);
        if (kind == _ADD_XP) CCManager->AddLvl(service->useSound);
        if (kind == _ADD_XP_GREAT) CCManager->AddLvlGreat(service->useSound);
    };
    const std::string what =
        IsLesson(*service) ? FillSlot(Localize("UI/Shop/BuySkillsPoints"), "VALUE", kind == _ADD_XP ? 1 : kGreatPoints)
                           : Localize(kind == _OBLIVION ? "UI/Shop/ResetSkillsPet" : "UI/Shop/ResetSkills");
    std::string question = Format("{0} {1} {2}", what, GameManager::charClass(CCManager->classIndex),
                                  ForGems("UI/Shop/BuyForBy", PriceOf(service)));
    if (IsReset(*service)) question += Format("\n\n<color=orange>{0}</color>", Localize("UI/Shop/WarningResetPrice"));
    // Lessons keep the list open, so several can be bought in a row. The price is fixed here,
    // before the delivery changes the counter it depends on.
    ShowWarning(question, {PriceOf(service), serve, IsLesson(*service)});
}

// What was in the loadout is laid aside with the uses it has left. No piece leaves the slot empty.
void ItemsShopManager::PutInLoadout(const Shared<SO_ItemEquip>& piece, int uses) {
    // A worn piece at 103 becomes 100 - 103 = -3, laid aside with three uses; putting it back on
    // turns -3 into 103 again. This has to come before SetLoadout, which replaces the piece that
    // Loadout returns.
    if (const Shared<SO_ItemEquip> worn = Loadout(equipmentTab))
        Prefs::SetInt(worn->Name, kInLoadout - Prefs::GetInt(worn->Name));
    if (piece) Prefs::SetInt(piece->Name, kInLoadout + uses);
    SetLoadout(equipmentTab, piece);
}

void ItemsShopManager::BuyEquipmentButton(int index) {
    const Items catalogue = PieceCatalogue();
    if (!HasIndex(catalogue, index)) return;
    const auto piece = catalogue[index].As<SO_ItemEquip>();
    // A piece laid aside goes back on for free; any other piece but the one worn is bought with all its uses.
    const int counter = Prefs::GetInt(piece->Name);
    // The sign decides: below zero the piece is already owned and skips the question. Clicking the
    // worn piece takes it off. Both end in the redraw below, while a purchase returns early and
    // leaves that to WarningComplete.
    if (counter < 0) {
        PutInLoadout(piece, -counter);
        PlayPutOnSound(piece);
    } else if (piece == Loadout(equipmentTab)) {
        PutInLoadout({}, 0);
        PlayTakeOffSound(piece);
    } else {
        return ShowWarning(ForGems("UI/Shop/BuyFor", PriceOf(piece)),
                           {PriceOf(piece), [this, piece] { PutInLoadout(piece, UsesOf(*piece)); }});
    }
    ShowShop(false);
    RefreshHero();
}

// The empty key leaves the hero without a pet.
void ItemsShopManager::ChoosePet(const std::string& key) const {
    const std::string chosenKey = Format("pet{0}", CCManager->classIndex);
    // In a pet's counter 0 is not owned, -1 owned but left behind and 1 with the hero. The former
    // pet is put back first, so choosing the same one again still ends at 1.
    if (const std::string before = Prefs::GetString(chosenKey); !before.empty()) Prefs::SetInt(before, -1);
    Prefs::SetString(chosenKey, key);
    if (!key.empty()) Prefs::SetInt(key, 1);
}

void ItemsShopManager::BuyPetButton(int index) {
    const std::string key = PetKey(index);
    // Anything but 0 is owned, so calling a pet or sending it away costs nothing and needs no
    // question.
    if (const int owned = Prefs::GetInt(key)) {
        if (owned < 0) {
            ChoosePet(key);
        } else {
            // The clicked pet is sent away, whatever the hero's choice names.
            Prefs::SetInt(key, -1);
            Prefs::SetString(Format("pet{0}", CCManager->classIndex), "");
        }
        ShowShop(false);
        return RefreshHero();
    }
    const Ref<Mob> pet = PetsDB::Instance->LoadPet(static_cast<PetsDB::Pets>(index), false, CCManager->SelectedClass())
                             ->GetComponent<Mob>();
    // The price comes from the pet itself. WarningComplete compares it with the balance, as for
    // any other deal, though the hiring screen takes the place of the usual warning.
    Propose({pet->mobPrice, [this, key] { ChoosePet(key); }});
    menu::Open(HiringScreen->Owner());
    HiringScreen->ShowPetStats(pet);
}

// The slots show the kept hero's bag first and the shop's stock after it: with two kept items,
// slot 5 is place 3 in the stock. A slot past both is empty and opens the list.
void ItemsShopManager::SlotBut(int index) {
    if (HasIndex(dungHasItems, index)) {
        const Shared<SO_Item> item = dungHasItems[index];
        return ShowWarning(SellForCoins(bag::UnitsIn(item) * item->PriceSell()), {0, [this, item] { SellKept(item); }});
    }
    const int place = index - Count(dungHasItems);
    if (!HasIndex(SO_ItemsDB->items, place)) return ShowShop(true);

    // Only what the counter says was bought is paid back, so a counter lowered elsewhere cannot be turned into gems.
    const Shared<SO_Item> entry = SO_ItemsDB->items[place];
    // A counter of 4 means 3 in stock; if the entry holds 2 units, 2 are paid back. A counter of 0
    // or 1 pays for none.
    const int owned = Clamp(Prefs::GetInt(entry->Name) - 1, 0, bag::UnitsIn(entry));
    const auto giveBack = [this, entry, owned, place] {
        Prefs::AddInt("gems", PriceOf(entry, owned));
        bag::SpendStock(*entry, owned);
        SO_ItemsDB->items.erase(SO_ItemsDB->items.begin() + place);
    };
    ShowWarning(ForGems("UI/Shop/BuyBack", PriceOf(entry, owned)), {0, giveBack});
}

// Writes the whole hero under the selected class's key, so changes must be made to the record
// before this is called.
void ItemsShopManager::StoreKeptHero(const Dung& hero) const {
    Prefs::SetString(Format("NeedLoading_ReturnToTheFortress_{0}", CCManager->classIndex), ToJson(hero));
}

// The bonus chest is only shown in the kept bag; it is stored as a flag of the hero.
void ItemsShopManager::SellKept(const Shared<SO_Item>& item) {
    Prefs::AddInt("money", bag::UnitsIn(item) * item->PriceSell());
    // Selling the chest clears the flag and stores the hero at once, as the bag's own string does
    // not carry it.
    if (dung && IsBonusChest(item)) {
        dung->bonusChestActive = false;
        StoreKeptHero(*dung);
    }
    RemoveFirst(dungHasItems, item);
    // All chests leave the bag before it is written, sold or not; otherwise one would be stored as
    // an item besides the flag.
    std::erase_if(dungHasItems, IsBonusChest);
    Prefs::SetString(Format("CurInventory_{0}", CCManager->classIndex),
                     DungeonSaving::GetInventoryString(dungHasItems));
    ReloadItems();
}

// The kept hero may have gone by the time the player answers.
void ItemsShopManager::OfferSale(equipmentTypes type) {
    const DungItem* kept = KeptRecord(type);
    if (!kept) return;
    // The price follows the quality of the kept piece and is fixed now, so the player receives the
    // sum the question named.
    const int coins = Loadout(type)->GetPriceWithQuality(static_cast<Qualities>(kept->quality));
    const auto sell = [this, type, coins] {
        // Looked up again instead of holding the earlier pointer, which may no longer be valid
        // when the answer comes. If the record is gone, nothing is paid.
        DungItem* record = KeptRecord(type);
        if (!record || !dung) return;
        Prefs::AddInt("money", coins);
        *record = {};
        // Stored after the record is emptied and before the slots are reloaded, so the sold piece
        // is not saved with the hero.
        StoreKeptHero(*dung);
        ReloadSlotsAll();
    };
    ShowWarning(SellForCoins(coins), {0, sell});
}

}  // namespace gloam
