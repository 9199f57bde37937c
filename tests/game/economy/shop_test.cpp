/*
 * Plays the shop between two runs: wares, equipment, pets and services for gems, and the sale of
 * what a kept hero brought back. Each test writes numbers into Prefs with Store, opens the shop
 * with Visit so that it reads them, presses the buttons a player would, and compares the stored
 * numbers. Those numbers carry the state: for consumables one more than the units owned, for
 * equipment and pets also whether the piece is in use or laid aside. The random test at the end
 * holds gems, bag and store against each other.
 */
#include "game/base/chose_chars_manager.h"
#include "game/base/home_test.h"
#include "game/core/json_helper.h"
#include "game/core/texts.h"
#include "game/economy/buy_button.h"
#include "game/economy/items_shop_manager.h"
#include "game/items/bag.h"
#include "game/items/item_kinds.h"
#include "game/items/items_data_base.h"
#include "game/ui/warning_consumable.h"
#include "platform/widgets/label.h"

namespace gloam {
namespace {

using Shelf = ItemsShopManager::ItemsTabs;

class ShopTest : public HomeTest {
public:
    // Gives each test 1000 gems and the same buildings. A test that needs other values stores over
    // them before it calls Visit.
    ShopTest() { Store({{"gems", 1000}, {"bld_blacksmith", 2}, {"bld_animals", 1}, {"bld_arts", 3}}); }
    static ItemsShopManager& Shop() { return *ItemsShopManager::Instance; }
    void Visit() { Open<ItemsShopManager>("characters"); }

    static int PlaceOf(const auto& catalogue, const char* name) {
        return IndexOf(catalogue, Content::Load<SO_Item>(name));
    }
    // Covers both ways of confirming, the unit picker and the plain warning, so the same helper
    // serves each shelf. The order is the player's: shelf, ware, number of units, yes. A
    // confirmation that finds nothing left to confirm must change nothing.
    static void Buy(Shelf shelf, int index, int units = 1) {
        Shop().TabButtonShop(static_cast<int>(shelf));
        Shop().ShowShop(true);
        Shop().BuyItemButton(index);
        Shop().WarningConsumable->_slider->SetValue(units);
        Shop().WarningConsumable->BtnConfirm();
        Shop().WarningConsumable->BtnClose();
        Shop().WarningComplete();
    }
    static void Buy(Shelf shelf, const char* name, int units = 1) {
        Buy(shelf, PlaceOf(Shop().SO_ItemsDB->usableItems, name), units);
    }
    static void ChooseHelm(const char* name) {
        Shop().ShowEquipmentShop(0);
        Shop().BuyEquipmentButton(PlaceOf(Shop().SO_ItemsDB->equipmentHead, name));
        Shop().WarningComplete();
    }
    static void SellSlot(int index) {
        Shop().SlotBut(index);
        Shop().WarningComplete();
    }
};

TEST_F(ShopTest, ThePickerTestsWhatIsChargedAndOnlyOwnedUnitsAreRefunded) {
    // The stored 1 means known but none owned. Three apples cost 4 gems together, so with 3 gems
    // nothing may be bought, and with 4 the number becomes 1 + 3 = 4.
    Store({{"gems", 3}, {"food_apple", 1}});
    Visit();
    Buy(Shelf::Food, "food_apple", 3);
    ExpectStored({{"gems", 3}, {"food_apple", 1}});
    Store({{"gems", 4}});
    Buy(Shelf::Food, "food_apple", 3);
    ExpectStored({{"gems", 0}, {"food_apple", 4}});
    // The store now speaks of two apples while the slot still shows three. The refund covers two,
    // 3 gems and not the 4 that were paid.
    Store({{"food_apple", 3}});
    SellSlot(0);
    ExpectStored({{"gems", 3}, {"food_apple", 1}});
}

// The line under a shelf counts its blueprints found; on the services, while the kept hero's bag holds anything, it
// says why they cannot be bought. An empty shelf says why only there: nothing is written over its empty wares.
TEST_F(ShopTest, TheLineUnderAShelfCountsItsBlueprintsOrSaysWhatServicesWaitFor) {
    const auto shelf = [](Shelf shown) {
        Shop().TabButtonShop(static_cast<int>(shown));
        Shop().ShowShop(true);
        return Shop().footnote->Text();
    };
    const auto counted = [](int found, int all) {
        return Format("{0}: {1} {2} {3}", Localize("UI/Words/FoundBlueprints"), found, Localize("UI/Words/ofCount"),
                      all);
    };
    Visit();
    const int artifacts = Count(Shop().SO_ItemsDB->artifactItems);
    EXPECT_EQ(shelf(Shelf::Artifacts), counted(0, artifacts));
    // With no blueprint found the shelf has no entries, and no visible label around it may carry
    // text either.
    EXPECT_TRUE(Shop().ScrollShop->content->Owner()->Children().empty());
    for (const Ref<Label>& written : Shop().ScrollShop->Owner()->GetComponentsInChildren<Label>(Inactive::Include)) {
        EXPECT_FALSE(written->Owner()->ActiveInHierarchy() && !written->Text().empty()) << written->Text();
    }
    EXPECT_EQ(shelf(Shelf::Unique), counted(4, 4));

    // The bag and the hero's record lie under two keys, and both are needed for a kept hero with
    // something in the bag. Visit has to follow, as the open shop has read the old state.
    Prefs::SetString("CurInventory_0", JsonHelper::ToJson(std::vector<DungItem>{{"passive_purse", 1}}));
    Prefs::SetString("NeedLoading_ReturnToTheFortress_0", ToJson(Dung()));
    Visit();
    EXPECT_EQ(shelf(Shelf::Unique), Localize("UI/Shop/SellKeptFirst"));
    for (const Ref<BuyButton>& entry : Shop().ScrollShop->content->GetComponentsInChildren<BuyButton>())
        EXPECT_FALSE(entry->GetComponent<Button>()->interactable) << entry->Owner()->Name();
}

TEST_F(ShopTest, OnlyTheHelmetsListWordsItsStatesInCapitals) {
    // The cap is worn and the tunic is bought but laid aside, so the two lists have different
    // states to put into words.
    Store({{"helm_cap", 103}, {"armor_tunic", -2}});
    Visit();
    // Joins the footnote with each entry's title and state, so that a term is found wherever the
    // list puts it.
    const auto words = [](int list) {
        Shop().ShowEquipmentShop(list);
        std::string all = Shop().footnote->Text();
        for (const Ref<BuyButton>& entry : Shop().ScrollShop->content->GetComponentsInChildren<BuyButton>())
            all += "|" + entry->Title->Text() + "|" + entry->EquipState->Text();
        return all;
    };
    const std::string helmets = words(0), armour = words(1);
    for (const char* term :
         {"UI/Words/FoundBlueprints", "UI/Words/Closed", "UI/Words/NotFound", "UI/Inventory/IsEquipped"}) {
        EXPECT_NE(helmets.find(LocalizeUpper(term)), std::string::npos) << term;
        EXPECT_EQ(armour.find(LocalizeUpper(term)), std::string::npos) << term;
    }
    EXPECT_NE(armour.find(Localize("UI/Inventory/IsPurchased")), std::string::npos);
}

TEST_F(ShopTest, ServicesGivePointsAndResetsGetDearer) {
    Visit();
    const int points = Shop().CCManager->Hero().Points();
    Buy(Shelf::Unique, "service_lesson");
    // The warning of the lesson is already settled, so the points below must add up to 11 for one
    // lesson and one course.
    Shop().WarningComplete();  // A second confirmation buys nothing.
    Buy(Shelf::Unique, "service_course");
    EXPECT_EQ(Shop().CCManager->Hero().Points(), points + 11);
    for (const char* reset : {"service_oblivion", "service_oblivion", "service_pet_oblivion"})
        Buy(Shelf::Unique, reset);
    // The first reset costs 100 gems and the second 200, and oblivionPriceMod counts both. The
    // pet's reset takes nothing here and leaves that count at 2. The service itself is not kept,
    // so its number stays 1.
    ExpectStored({{"gems", 1000 - 30 - 250 - 100 - 200}, {"oblivionPriceMod", 2}, {"service_oblivion", 1}});
}

TEST_F(ShopTest, APieceIsPaidOnceAndKeepsItsUsesWhenLaidAside) {
    // A worn piece is stored as 100 plus its uses left, a piece laid aside as minus its uses, and
    // a found but unbought one as 1. So 103 is a worn cap with 3 uses.
    Store({{"helm_cap", 103}, {"helm_kettle", 1}});
    Visit();
    ChooseHelm("helm_kettle");
    // The kettle costs 48 gems and starts with 4 uses, and the cap keeps its 3 as -3. Going back
    // to the cap is free, hence 952 both times.
    ExpectStored({{"helm_cap", -3}, {"helm_kettle", 104}, {"gems", 952}});
    ChooseHelm("helm_cap");
    ExpectStored({{"helm_cap", 103}, {"helm_kettle", -4}, {"gems", 952}});
    // Choosing the piece that is worn takes it off and leaves the head bare.
    ChooseHelm("helm_cap");
    ExpectStored({{"helm_cap", -3}});
    EXPECT_FALSE(Shop().Head);
}

// A damaged store may put two helms in the loadout: only the one worn comes off for free, the other is bought anew.
TEST_F(ShopTest, APieceInTheLoadoutThatIsNotWornIsBoughtAgain) {
    Store({{"helm_cap", 103}, {"helm_kettle", 102}});
    Visit();
    ASSERT_TRUE(Shop().Head);
    // Which of the two ends up on the head is left open, and the expectations follow whichever it
    // was.
    const std::string worn = Shop().Head->Name;
    const std::string other = worn == "helm_cap" ? "helm_kettle" : "helm_cap";
    const auto piece = Content::Load<SO_ItemEquip>(other);
    ChooseHelm(other.c_str());
    // The other helm is paid for in full and gets fresh uses. The worn one only changes its sign:
    // 100 - 103 = -3, or 100 - 102 = -2.
    ExpectStored({{"gems", 1000 - piece->PriceNormal / 10},
                  {other.c_str(), ItemsShopManager::kInLoadout + ItemsShopManager::UsesOf(*piece)},
                  {worn.c_str(), ItemsShopManager::kInLoadout - (worn == "helm_cap" ? 103 : 102)}});
    EXPECT_EQ(Shop().Head->Name, other);
}

TEST_F(ShopTest, PetsAreBoughtChosenAndSentAway) {
    Store({{"gems", 100000}});
    Visit();
    for (const int kind : {0, 1}) {
        Shop().BuyPetButton(kind);
        Shop().WarningComplete();
    }
    const int left = Prefs::GetInt("gems");
    EXPECT_LT(left, 100000);
    // 1 marks the chosen pet and -1 an owned one that waits. Buying the lynx sent the dog to wait.
    ExpectStored({{"dog0", -1}, {"lynx0", 1}});
    // Choosing an owned pet is free, and a second press sends it away, so the gems stay at what
    // was left after the two purchases.
    Shop().BuyPetButton(0);
    EXPECT_EQ(Prefs::GetString("pet0"), "dog0");
    Shop().BuyPetButton(0);
    EXPECT_EQ(Prefs::GetString("pet0"), "");
    ExpectStored({{"dog0", -1}, {"lynx0", -1}, {"gems", left}});
}

TEST_F(ShopTest, SendingAwayTheChosenPetClearsItsOwnKey) {
    // The marks and pet0 disagree: the dog is marked as chosen, while the key names the lynx.
    // Sending the dog away must empty the key all the same.
    Store({{"dog0", 1}, {"lynx0", -1}});
    Prefs::SetString("pet0", "lynx0");
    Visit();
    Shop().BuyPetButton(0);
    ExpectStored({{"dog0", -1}, {"lynx0", -1}});
    EXPECT_EQ(Prefs::GetString("pet0"), "");
}

TEST_F(ShopTest, WhatTheKeptHeroBroughtIsSoldForCoins) {
    Dung kept;
    kept.head = {.path = "helm_kettle", .quality = 1};
    // An extra mark in the kept record, to see below that selling single pieces does not wipe the
    // rest of it.
    kept.bonusChestActive = true;
    Prefs::SetString("NeedLoading_ReturnToTheFortress_0", ToJson(kept));
    Prefs::SetString("CurInventory_0",
                     JsonHelper::ToJson(std::vector<DungItem>{{"passive_purse", 1}, {"passive_tome", 1}}));
    Store({{"helm_cap", 102}, {"money", 0}});
    Visit();
    Shop().ShowEquipmentShop(0);
    // The helm brought back is offered as soon as the list of helmets opens, so the sale needs a
    // confirmation but no press on a piece. Afterwards the cap bought earlier is on the head
    // again, with its uses unchanged.
    Shop().WarningComplete();
    ExpectStored({{"money", 320}, {"helm_cap", 102}});  // (480 x 1.5 + 80) x 0.4
    EXPECT_EQ(Shop().Head->Name, "helm_cap");

    SellSlot(1);
    ExpectStored({{"money", 320 + Content::Load<SO_Item>("passive_purse")->PriceSell()}});
    const std::optional<Dung> stillKept = Shop().CCManager->Hero().KeptHero();
    EXPECT_TRUE(stillKept && stillKept->bonusChestActive);
    // A press on slot 0 must not sell the tome. The second visit reads the bag from the store,
    // where the purse is gone and the tome is still there.
    SellSlot(0);
    Visit();
    ASSERT_EQ(Shop().dungHasItems.size(), 1u);
    EXPECT_EQ(Shop().dungHasItems[0]->Name, "passive_tome");
}

TEST_F(ShopTest, RandomBuyingAndGivingBackNeitherMakesNorLosesGems) {
    // Each item is known and none is owned, so no purchase is turned down for a missing blueprint.
    for (const auto& item : Content::LoadAll<SO_Item>()) Prefs::SetInt(item->Name, 1);
    Store({{"gems", 400}});
    Visit();
    const ItemsDataBase& catalogue = *Shop().SO_ItemsDB;
    RandomSource dice(3);
    for (int round = 0; round < 300; ++round) {
        const int action = dice.Range(0, 5);
        if (action == 0) Buy(Shelf::Potions, dice.Range(0, 20), 1 + round % 3);
        if (action == 1) Buy(Shelf::Passive, dice.Range(0, Count(catalogue.passiveItems)));
        if (action == 2) Buy(Shelf::Artifacts, dice.Range(0, Count(catalogue.artifactItems)));
        // Draws of 3 and 4 both sell, two out of five, so the bag keeps emptying. An index may hit
        // an empty slot, which must change nothing.
        if (action > 2) SellSlot(dice.Range(0, 8));
        RunFrames();

        int worth = Prefs::GetInt("gems");
        std::map<std::string, int> units;
        for (const auto& entry : catalogue.items) {
            // What is owned counts at its purchase price, a tenth of PriceNormal in gems. Since
            // giving back refunds in full, this sum and the gems in hand must stay at 400 after
            // each round.
            worth += bag::UnitsIn(entry) * entry->PriceNormal / 10;
            units[entry->Name] += bag::UnitsIn(entry);
        }
        ASSERT_GE(Prefs::GetInt("gems"), 0);
        ASSERT_EQ(worth, 400) << round;
        ASSERT_LE(Count(catalogue.items), 8);
        // The store and the bag have to tell the same: two potions in the bag mean a stored 3. The
        // units are summed by name first, as one item may fill several slots.
        for (const auto& [name, count] : units) ASSERT_EQ(Prefs::GetInt(name), count + 1) << name;
    }
}

}  // namespace
}  // namespace gloam
