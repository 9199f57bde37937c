// The three lists of the shop's window: items, pieces of equipment, and pets.
#include "game/actors/mob.h"
#include "game/ai/ai_controller.h"
#include "game/base/chose_chars_manager.h"
#include "game/base/pets_db.h"
#include "game/combat/buff.h"
#include "game/core/file_based_prefs.h"
#include "game/core/texts.h"
#include "game/economy/buy_button.h"
#include "game/economy/gear_effects.h"
#include "game/economy/items_shop_manager.h"
#include "game/items/bag.h"
#include "game/items/item_effect.h"
#include "game/items/item_kinds.h"
#include "game/items/items_data_base.h"
#include "game/ui/menu_tools.h"
#include "platform/widgets/widgets.h"

namespace gloam {
namespace {

using ItemsTabs = ItemsShopManager::ItemsTabs;
using Prefs = FileBasedPrefs;

constexpr Color kUnknownPieceColor = menu::Grey(0.02f, 0.8f);
// A helmet whose FOW_main is 3 is listed with a view of 75%.
constexpr float kViewPercentPerRadius = 25;
// A SpeedAttack of 0.2 is listed as +10%.
constexpr float kPercentPerSpeed = 50;

// The usables share one catalogue and are split here: unique comes before food, and what is
// neither goes to Potions. A tab ordered after Unique takes whatever its catalogue holds, so the
// order of the enum matters.
bool BelongsOn(ItemsTabs tab, const Shared<SO_Item>& item) {
    const auto usable = item.As<SO_ItemUsable>();
    if (!usable || tab > ItemsTabs::Unique) return true;
    return tab == (usable->unique ? ItemsTabs::Unique : usable->foodType ? ItemsTabs::Food : ItemsTabs::Potions);
}

std::string DescribeItem(const Shared<SO_Item>& item) {
    const auto usable = item.As<SO_ItemUsable>();
    // Only the first effect of an artifact is worded, with its value put into the localized text.
    if (const auto artifact = item.As<SO_ItemTrash>(); artifact && !artifact->ArtEffects.empty()) {
        return Format(artifact->ArtEffects[0]->descriptionLocalized.Text(), artifact->ArtEffects[0]->value);
    }
    // Text is built from the effect only for an ordinary usable whose short description is blank;
    // otherwise the item describes itself. `usable` is tested before its effect is read.
    if (item->unique || !usable || !usable->effect || !text::Trim(item->descriptionShortLocalized.Text()).empty())
        return item->GetDescription(true);
    return Format(usable->effect->GetDescription(), usable->effect->value, usable->effect->time);
}

// `pattern` words the value.
std::string Stat(const char* name, const char* pattern, float value) {
    // `name` is the middle of a term, so "Crit" looks up UI/Inventory/Crit_short. Scaling by ten
    // around the rounding keeps one decimal: 12.34 becomes 12.3.
    return Format("{0}: {1}", Localize(Format("UI/Inventory/{0}_short", name)),
                  Format(pattern, Round(value * 10) / 10));
}

// The two fields change their meaning with the class: Armor is worded as defence for the warrior,
// as maximum mana for the wizard and as damage in the default case.
std::string DescribeOffHand(const SO_ItemShield& piece, CharacterClasses hero) {
    switch (hero) {
        case CharacterClasses::WARRIOR:
            // The warrior's DamageDefence is taken from one, so 0.7 reads as +30%. The wizard's is
            // used directly, so 0.2 reads as -20%.
            return Stat("ArmorDefence", "+{0}\n", piece.Armor) +
                   Stat("ShieldDefence", "+{0}%", (1 - piece.DamageDefence) * 100);
        case CharacterClasses::WIZARD:
            return Format("{0}: +{1}\n{2}: -{3}%", Localize("itemStats_maxMana"), piece.Armor,
                          Localize("itemStats_manaMod"), piece.DamageDefence * 100);
        case CharacterClasses::NECROM: return piece.GetDescription(false);
        default: return Stat("Damage", "+{0}", piece.Armor);
    }
}

// The casts decide the wording. Whatever is no head, body or weapon is read as a shield without a
// check, so a further kind of piece needs its own branch before the last line.
std::string DescribePiece(const Shared<SO_ItemEquip>& piece, CharacterClasses hero) {
    if (const auto head = piece.As<SO_ItemHead>()) {
        return Stat("ArmorDefence", "+{0}\n", head->Armor) +
               Stat("HelmetView", "{0}%", head->FOW_main * kViewPercentPerRadius);
    }
    if (const auto body = piece.As<SO_ItemBody>())
        return Stat("ArmorDefence", "+{0}\n", body->Armor) + Stat("Speed", "{0}%", body->Speed);
    if (const auto weapon = piece.As<SO_ItemWeapon>()) {
        // Minimum and maximum join into one range such as 5-8. A negative speed brings its own
        // minus sign, so only a positive one is given a plus.
        return Stat("Damage", "{0}", weapon->_damageMin) + Format("-{0},  ", weapon->_damageMax) +
               Stat("Speed", weapon->SpeedAttack() > 0 ? "+{0}%\n" : "{0}%\n",
                    weapon->SpeedAttack() * kPercentPerSpeed) +
               Stat("Crit", "{0}%", weapon->CriticalChance);
    }
    return DescribeOffHand(*piece.As<SO_ItemShield>(), hero);
}

// The pet must carry an AIController, whose animSpeed is given as a percentage: 1.2 reads as
// 120.0%.
std::string DescribePet(Mob& pet) {
    return Format("{0}: {1:F1}\n{2}: {3:F2}, {4}: {5:F1}%", Localize("Characters/Stats/HP"), pet.HP_max(),
                  Localize("Characters/Stats/Damage"), pet.attackDamage, Localize("Characters/Stats/SpeedFight"),
                  pet.GetComponent<AIController>()->animSpeed * 100);
}

// The helmets' list words its states in capitals, the other lists do not.
std::string Word(const char* term, bool capitals) {
    return capitals ? LocalizeUpper(term) : Localize(term);
}

std::string BlueprintsLine(int found, int all, bool capitals = false) {
    return Format("{0}: {1} {2} {3}", Word("UI/Words/FoundBlueprints", capitals), found, Localize("UI/Words/ofCount"),
                  all);
}

// Copies the handles, not the items, and keeps their order, so a place in the result is also the
// place in the catalogue.
std::vector<Shared<SO_Item>> AsItems(const auto& catalogue) {
    return {catalogue.begin(), catalogue.end()};
}

}  // namespace

// Potions, Food and Unique all draw on usableItems. They are filtered later, in ShowItemsList, so
// that an entry keeps its index in the full catalogue.
ItemsShopManager::Items ItemsShopManager::ItemCatalogue() const {
    if (itemsTabCur == ItemsTabs::Artifacts) return AsItems(SO_ItemsDB->artifactItems);
    return AsItems(itemsTabCur == ItemsTabs::Passive ? SO_ItemsDB->passiveItems : SO_ItemsDB->usableItems);
}

// Reads equipmentTab, which must be set before the call. Weapons and off-hand pieces also depend
// on the selected class.
ItemsShopManager::Items ItemsShopManager::PieceCatalogue() const {
    switch (equipmentTab) {
        case equipmentTypes::Head: return AsItems(SO_ItemsDB->equipmentHead);
        case equipmentTypes::Body: return AsItems(SO_ItemsDB->equipmentBody);
        case equipmentTypes::Weapon: return AsItems(SO_ItemsDB->WeaponsOf(CCManager->SelectedClass()));
        default: return AsItems(SO_ItemsDB->OffHandsOf(CCManager->SelectedClass()));
    }
}

bool ItemsShopManager::CanBuy(const Shared<SO_Item>& item) const {
    if (Gems() < PriceOf(item)) return false;
    const Items& stock = SO_ItemsDB->items;
    const auto usable = item.As<SO_ItemUsable>();
    // An ordinary item needs a free bag slot. The counter is one more than the units in stock, so
    // a passive item above 1 is already owned and cannot be bought twice.
    if (!usable || !usable->unique)
        return Count(stock) < kBagSlots && !(bag::IsPassive(item) && Prefs::GetInt(item->Name) > 1);

    // A unique item of the _OBLIVION class is refused while the selected class has no chosen pet.
    if (item->itemClass == ItemsClasses::_OBLIVION && !PetsDB::Instance->ChosenKind(CCManager->SelectedClass()))
        return false;
    // Two effects clash when their buffType is equal, whatever their value or time. An item
    // without an effect clashes with nothing.
    const auto hasSameEffect = [&](const Shared<SO_Item>& entry) {
        const auto stocked = entry.As<SO_ItemUsable>();
        return usable->effect && stocked && stocked->effect && stocked->effect->buffType == usable->effect->buffType;
    };
    return dungHasItems.empty() && std::ranges::none_of(stock, hasSameEffect);
}

void ItemsShopManager::OpenList(const char* titleTerm, bool withTabs) {
    // The opener is noted only while the shop is closed. On a switch between lists the selection
    // is already inside the shop, and noting it again would lose the real opener.
    if (!menu::IsOpen(Shop)) {
        listOpener_ = Selection::Current();
        PlayOnceShown(SfxOpenShop);
        menu::Open(Shop);
    }
    Title->SetTerm(titleTerm);
    itemsTabsBar->SetActive(withTabs);
    menu::Clear(ScrollShop->content->Owner());
    // Scrolling is stopped before the position is reset, so that leftover motion does not carry
    // the new list away from its start.
    ScrollShop->Stop();
    ScrollShop->content->offset = {};
}

// Builds one entry and leaves title, text and price to the caller. `index` is the place in the
// catalogue, not on the screen, and is what `onClick` receives. The entry lasts until OpenList
// next clears the content.
BuyButton& ItemsShopManager::AddEntry(int index, const Shared<Sprite>& icon, void (ItemsShopManager::*onClick)(int)) {
    BuyButton& entry = *Instantiate(BuyButtonGO, ScrollShop->content->Owner());
    entry.Owner()->SetName(Format("Entry~{0}", index));
    entry.Icon->sprite = icon;
    // `onClick` and `index` are captured by value, since the arguments are gone by the time of the
    // click.
    entry.GetComponent<Button>()->onClick.Listen(this, [this, onClick, index] { (this->*onClick)(index); });
    return entry;
}

// Runs after the entries are built and passes over those that cannot be pressed. If none can, the
// selection becomes empty.
void ItemsShopManager::GamepadShopSelection() const {
    const std::vector<Ref<Button>> entries = ScrollShop->content->GetComponentsInChildren<Button>();
    const auto first = std::ranges::find_if(entries, [](const Ref<Button>& entry) { return entry->interactable; });
    Selection::Set(first == entries.end() ? nullptr : (*first)->Owner());
}

// Walks the catalogue once: `passed` counts what belongs on the tab, `listed` what also has a
// positive counter. Items not yet found get no entry but stay in the total, so the footnote can
// say 5 of 12.
void ItemsShopManager::ShowItemsList() {
    const bool passive = itemsTabCur == ItemsTabs::Passive;
    OpenList(passive                               ? "UI/Inventory/ClassPassives"
             : itemsTabCur == ItemsTabs::Artifacts ? "UI/Inventory/ClassArtifacts"
                                                   : "UI/Inventory/ClassUsables",
             true);
    const Items catalogue = ItemCatalogue();
    int passed = 0, listed = 0;
    for (int index = 0; index < Count(catalogue); ++index) {
        const Shared<SO_Item>& item = catalogue[index];
        if (!BelongsOn(itemsTabCur, item)) continue;
        ++passed;
        if (Prefs::GetInt(item->Name) <= 0) continue;
        ++listed;
        const BuyButton& entry = AddEntry(index, item->Icon, &ItemsShopManager::BuyItemButton);
        entry.Title->SetText(item->titleLocalized.Text() + (passive ? " <color=grey>(1/1)</color>" : ""));
        entry.Description->SetText(DescribeItem(item));
        entry.ShowPrice(PriceOf(item), CanBuy(item));
    }
    // Services are sold only once the kept hero's bag is empty; unsaid, they would stand dimmed with gems to spare.
    const bool servicesWait = itemsTabCur == ItemsTabs::Unique && !dungHasItems.empty();
    footnote->SetText(servicesWait ? Localize("UI/Shop/SellKeptFirst") : BlueprintsLine(listed, passed));
    GamepadShopSelection();
}

void ItemsShopManager::ShowEquipmentShop(int index) {
    const auto type = static_cast<equipmentTypes>(index);
    // A slot that holds the kept hero's piece goes to OfferSale instead, and the tab and the badge
    // stay as they were.
    if (needReload.at(index) && Loadout(type)) return OfferSale(type);
    // PieceCatalogue and ListPiece both read the tab, so it is set before either runs.
    equipmentTab = type;
    // Opening the list counts as having seen the news: DrawEquipmentSlot shows the badge only
    // while this value is 1.
    Prefs::SetInt(BadgeKey(type), 0);
    OpenList("Tips/OnSelect/TabsEquipment", false);
    const Items catalogue = PieceCatalogue();
    for (int place = 0; place < Count(catalogue); ++place) ListPiece(place, catalogue[place].As<SO_ItemEquip>());
    const auto isKnown = [this](const Shared<SO_Item>& piece) { return Contains(knownPieces, piece); };
    footnote->SetText(BlueprintsLine(static_cast<int>(std::ranges::count_if(catalogue, isKnown)), Count(catalogue),
                                     type == equipmentTypes::Head));
    GamepadShopSelection();
}

// Unlike in the items' list, a piece not yet found keeps its entry, but veiled and without a
// price.
void ItemsShopManager::ListPiece(int index, const Shared<SO_ItemEquip>& piece) {
    const BuyButton& entry = AddEntry(index, piece->Icon, &ItemsShopManager::BuyEquipmentButton);
    const bool capitals = equipmentTab == equipmentTypes::Head;
    if (!Contains(knownPieces, piece)) {
        entry.Title->SetText(Word("UI/Words/Closed", capitals));
        entry.Description->SetText("???");
        entry.Icon->color = kUnknownPieceColor;
        return entry.ShowState(Word("UI/Words/NotFound", capitals), false);
    }

    const int counter = Prefs::GetInt(piece->Name);
    // Above kInLoadout the piece is worn and the excess is its uses left; a negative counter is a
    // bought piece that is not worn. So kInLoadout + 7 gives 7, -4 gives 4, and a piece still to
    // be bought shows its full uses.
    const int usesLeft = counter > kInLoadout ? counter - kInLoadout : counter < 0 ? -counter : UsesOf(*piece);
    entry.Title->SetText(
        Format("{0}<color=GREY> ({1}/{2})</color>", piece->titleLocalized.Text(), usesLeft, UsesOf(*piece)));
    entry.Description->SetText(DescribePiece(piece, CCManager->SelectedClass()));
    if (counter > kInLoadout || counter < 0) {
        entry.ShowState(Word(counter < 0 ? "UI/Inventory/IsPurchased" : "UI/Inventory/IsEquipped", capitals), true);
    } else {
        entry.ShowPrice(PriceOf(piece), Gems() >= PriceOf(piece));
    }
    const gear_effects::List effects = gear_effects::DefaultsOf(piece);
    // The entry has its own number of effect pictures, so surplus effects are not drawn and
    // neither list is read past its end.
    for (int place = 0; place < std::min(Count(effects), Count(entry.effects)); ++place) {
        entry.effects[place]->sprite = gear_effects::IconOf(*effects[place]);
    }
}

// Under it is stored 0 for a pet that is not owned, 1 for the chosen one and -1 for another that is owned.
std::string ItemsShopManager::PetKey(int kind) const {
    // The class index ends the key, so each class owns and chooses its pets separately.
    return Format("{0}{1}", PetsDB::Instance->AllPets.at(kind)->GetComponent<Mob>()->creatureID, CCManager->classIndex);
}

void ItemsShopManager::ShowPetsList() {
    OpenList("Tips/OnSelect/TabsPets", false);
    footnote->SetText(Localize("UI/Shop/PetsTip"));
    for (int kind = 0; kind < Count(PetsDB::Instance->AllPets); ++kind) {
        // `kind` serves both as a place in AllPets and as a PetsDB::Pets value, so the two must
        // keep the same order.
        Mob& pet = *PetsDB::Instance->LoadPet(static_cast<PetsDB::Pets>(kind), false, CCManager->SelectedClass())
                        ->GetComponent<Mob>();
        const BuyButton& entry = AddEntry(kind, pet.icon, &ItemsShopManager::BuyPetButton);
        const std::string name = pet.creatureLocalizedName.Text();
        entry.Description->SetText(DescribePet(pet));
        // Either sign counts as owned, so only a pet stored as 0 gets a price. The level is added
        // to the title only for owned pets.
        if (const int owned = Prefs::GetInt(PetKey(kind))) {
            entry.Title->SetText(
                Format("<color=ORANGE>{0} ({1} {2})</color>", name, pet.lvl, Localize("UI/Words/LvlShort")));
            entry.ShowState(LocalizeUpper(owned > 0 ? "UI/Words/selected" : "UI/Words/Available"), true);
        } else {
            entry.Title->SetText(name);
            entry.ShowPrice(pet.mobPrice, Gems() >= pet.mobPrice);
        }
    }
    GamepadShopSelection();
}

}  // namespace gloam
