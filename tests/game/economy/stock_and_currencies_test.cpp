/*
 * Seeds stored preferences, opens a shop or currency panel, and compares what the player then has
 * in stock and in storage. Store sets the stored values before the scene reads them, so it has to
 * come before Open. PaidStore stands in for the platform shop when a pack is paid for during a
 * run.
 */
#include "game/base/chose_chars_manager.h"
#include "game/base/home_test.h"
#include "game/economy/items_shop_manager.h"
#include "game/economy/money_gems_panel.h"
#include "game/economy/purchase_manager_data.h"
#include "game/items/items_data_base.h"
#include "game/items/so_item_head.h"
#include "game/items/so_item_usable.h"
#include "game/items/so_item_weapon.h"
#include "platform/services/purchases.h"

namespace gloam {
namespace {

using StockTest = HomeTest;
using CurrencyTest = HomeTest;

struct PaidStore : Store {
    std::vector<std::string> paid;

    std::optional<Product> Find(const std::string& id) const override { return Product{id, 1, "EUR", "1 EUR", true}; }
    void Buy(const std::string& id) override { paid.push_back(id); }
    // Hands the paid ids over and empties the list in one go, so a second call reports nothing.
    std::vector<std::string> TakeCompleted() override { return std::exchange(paid, {}); }
};

TEST_F(StockTest, CountersBecomeStacksAndALoadoutWithoutBeingSpent) {
    Store({{"bld_stacks", 1}, {"potion_health", 12}, {"helm_cap", 100}, {"sword_rusty", 102}, {"armor_tunic", -3}});
    const ItemsShopManager& shop = Open<ItemsShopManager>("characters");
    RunFor(1);
    std::vector<int> stacks;
    for (const Shared<SO_Item>& item : shop.SO_ItemsDB->items) stacks.push_back(item.As<SO_ItemUsable>()->count);
    EXPECT_EQ(stacks, (std::vector{4, 4, 3}));
    EXPECT_EQ(shop.Weapons[0]->Name, "sword_rusty");
    EXPECT_FALSE(shop.Head || shop.Body);
    // The sword at 102 is worn and stays 102, while the cap at 100 ends as 1 and leaves the head
    // bare.
    ExpectStored({{"helm_cap", 1}, {"sword_rusty", 102}, {"armor_tunic", -3}, {"potion_mana", 1}});
}

TEST_F(StockTest, APassiveItemInTheKeptBagIsNotStockedAgain) {
    Store({{"passive_chest", 2}, {"bld_arch", 1}});
    Prefs::SetString("CurInventory_0", R"({"Items":[{"path":"gone"},{"path":"passive_chest","count":1}]})");
    // This text cannot be parsed, so class 1 counts as having an empty bag and the chest goes back
    // into stock.
    Prefs::SetString("CurInventory_1", "{broken");
    const ItemsShopManager& shop = Open<ItemsShopManager>("characters");
    EXPECT_EQ(Count(shop.dungHasItems), 1);
    EXPECT_EQ(Count(shop.SO_ItemsDB->items), 0);
    shop.CCManager->SelectClass(1);
    EXPECT_EQ(Count(shop.dungHasItems), 0);
    EXPECT_EQ(Count(shop.SO_ItemsDB->items), 1);
}

TEST_F(CurrencyTest, AnExchangeNeverOverdraws) {
    Store({{"gems", 100}});
    Open<MoneyGemsPanel>("Base").Button_ShowBuyScreen();
    PurchaseManagerData& screen = *PurchaseManagerData::Instance;
    EXPECT_TRUE(screen.buyGoldAndGemsButtons[0]->interactable);
    EXPECT_FALSE(screen.buyGoldAndGemsButtons[1]->interactable);
    screen.BuyGold_Button(0);
    screen.BuyGold_Accept();
    // The first accept spends all 100 gems on 20,000 money; the second must change nothing.
    screen.BuyGold_Accept();
    ExpectStored({{"gems", 0}, {"money", 20000}});
    EXPECT_EQ(MoneyGemsPanel::Instance->txt_money->Text(), "20,000");
}

TEST_F(CurrencyTest, APackPaidForDuringARunIsCreditedOnceAfterIt) {
    Purchases::UseStore(std::make_unique<PaidStore>());
    LoadScene("Base");
    Enter();
    Purchases::Buy("gems_pack_middle_dvfree");
    RunFor(0.5f);
    for (const char* scene : {"Base", "characters"}) {
        LoadScene(scene);
        RunFor(0.5f);
        // Holding both scenes to the same sums shows that the second load does not credit the pack
        // again.
        ExpectStored({{"gems", 1000}, {"ads", -1}});
    }
}

}  // namespace
}  // namespace gloam
