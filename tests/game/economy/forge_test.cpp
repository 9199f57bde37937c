/*
 * Drives the forge from its price formula up to its animated screen. Most cases lay a target and a
 * material on the bench as chest texts, let UpdateStats and Evaluate judge the pair, and finish
 * the craft at once, so that the outcome can be compared as text again. Others press the real
 * button and let frames run, to watch the locked screen, an interruption or the shaking panel. The
 * last one mixes forge, bag and chest at random and counts units, since a craft may use up one
 * item and nothing more.
 */
#include "game/core/texts.h"
#include "game/economy/chest_container.h"
#include "game/economy/chest_item_slot.h"
#include "game/economy/chest_item_string.h"
#include "game/economy/crafting_forge_ui.h"
#include "game/items/bag.h"
#include "game/items/item_effect.h"
#include "game/items/item_test.h"
#include "game/ui/menu_tools.h"
#include "game/ui/screen_effects.h"

namespace gloam {
namespace {

using chest_item_string::Read;
using chest_item_string::Write;
using Obstacle = ForgeCraft::Obstacle;

class ForgeTest : public ItemTest {
public:
    // The building levels and both purses are written before Begin, so that the run starts with
    // them. Single tests lower a level afterwards.
    void SetUp() override {
        for (const char* building : {"bld_campForge", "bld_campForgeEnchanter"}) Prefs::SetInt(building, 4);
        Prefs::SetInt("bld_campForgeAlchemist", 1);
        Prefs::SetInt("money", 100000);
        Prefs::SetInt("gems", 1000);
        Begin();
        Forge().Show(0);
    }
    static CraftingForgeUI& Forge() { return *CraftingForgeUI::Instance; }
    // Items are written as a chest stores them.
    static ForgeCraft Lay(const char* target, const char* material) {
        // Items are put straight into the slots, past the bag. UpdateStats has to follow, since it
        // brings the buttons and figures into line with the new pair.
        Forge().target.item = Read(target);
        Forge().material.item = Read(material);
        Forge().UpdateStats();
        return Forge().Evaluate();
    }
    static std::string Craft(const char* target, const char* material) {
        Lay(target, material);
        // Goes straight to the end of the animation, where the payment and the result are settled.
        // A refused craft leaves the target lying there, so the returned text is then the
        // unchanged item.
        Forge().CraftingAnimation_Finish();
        return Write(Forge().target.item);
    }
};

TEST_F(ForgeTest, PricesAgreeWithHandWorkedFigures) {
    // NOLINTNEXTLINE(clang-analyzer-optin.performance.Padding): a table of cases, its columns in reading order
    const struct {
        // Gold is 1.4 times the worth, times a factor for the material. For a worth of 1000 that
        // is 1400 with a sword, x 1.5 = 2100 with silver or an ingot, and x 2 = 2800 with a gem. A
        // recipe leaves the factor out: 2000 x 1.4 = 2800, though silver is used. A worth of 0
        // still costs 300 gold or 20 gems.
        int worth;
        const char* material;
        bool full;
        int points;
        bool recipe;
        // The same pair of potions costs 300, 50 and then 0 gold as this level goes from 1 to 3.
        // Food worth 9000 still costs 500 at level 3.
        int alchemist;
        RunPrice price;
    } cases[] = {
        {1000, "sword_warden", false, 2, false, 0, {1400, 20}}, {0, "sword_warden", true, 1, false, 0, {300, 20}},
        {1000, "steel_Ingot", true, 1, false, 0, {2100, 40}},   {1000, "silver", false, 2, false, 0, {2100, 40}},
        {1000, "gem_ruby", false, 0, false, 0, {2800, 50}},     {2000, "silver", true, 1, true, 0, {2800, 50}},
        {140, "potion_health", true, 1, false, 1, {300, 20}},   {140, "potion_health", true, 1, false, 2, {50, 5}},
        {140, "potion_health", true, 1, false, 3, {0, 0}},      {9000, "food_meat", true, 1, false, 3, {500, 20}},
    };
    for (const auto& c : cases) {
        // The level is no argument of GetUpgradePrice, which takes it from Prefs, so it has to be
        // set anew for each row.
        Prefs::SetInt("bld_campForgeAlchemist", c.alchemist);
        const RunPrice price = ForgeCraft::GetUpgradePrice(c.worth, Item(c.material), c.full, c.points, c.recipe);
        EXPECT_EQ(std::pair(price.gold, price.gems), std::pair(c.price.gold, c.price.gems)) << c.material << c.worth;
    }
}

TEST_F(ForgeTest, EachKindOfPairGivesItsResult) {
    // Rising from quality 0 to 1 also opens one empty slot, the second number after the bar.
    EXPECT_EQ(Craft("sword_ember:e:0:ench_fire:", "silver:t:"), "sword_ember:e:1:ench_fire:|0:1:0:0");
    EXPECT_EQ(Money(), 100000 - 4500);  // Worth 1380 x 1.5 + 80 = 2150; x 1.4 x 1.5 = 4515.
    // A material of the same kind brings its quality plus one in points: quality 1 gives 2, and
    // the progress goes from 1 to 3.
    EXPECT_EQ(Craft("sword_warden:e:2:|1:0:0:0", "sword_warden:e:1:"), "sword_warden:e:2:|3:0:0:0");
    // The gem's effect takes the empty slot, whose count falls from 1 to 0, while the quality
    // stays.
    EXPECT_EQ(Craft("sword_warden:e:1:ench_fire:|0:1:0:0", "gem_ruby:t:"),
              "sword_warden:e:1:ench_fire:ench_blast:|0:0:0:0");
    // Found effects are kept as a row of digits, one place for each, and the ruby has marked the
    // second place.
    EXPECT_EQ(Prefs::GetString("crafting_allEffectsValues").substr(0, 3), "010");
    EXPECT_EQ(Craft("potion_health:u:1", "potion_health:u:1"), "potion_health_great:u:1");
    EXPECT_EQ(Craft("gem_ruby:t:", "sword_falchion:e:0:"), "sword_ember:e:0:ench_fire:|0:0:0:0");
    // A recipe carries over what the sword had: its frost effect stays, the quality goes from 3 to
    // 4 with one more empty slot, 2 to 3, and one removed effect is still counted. The 5 points of
    // progress are used up.
    EXPECT_EQ(Craft("silver:t:", "sword_falchion:e:3:ench_frost:|5:2:1:0"),
              "sword_warden:e:4:ench_duelist:ench_frost:|0:3:1:0");
    const auto reloaded = Read(Write(Forge().target.item)).As<SO_ItemWeapon>();
    // The sword on the bench must already have the damage it will have once stored and read back.
    EXPECT_EQ(Forge().target.item.As<SO_ItemWeapon>()->_damageMax, reloaded->_damageMax);
    EXPECT_FALSE(Forge().material.item);
}

// A bare bench asks for an item and tells nothing of one: no figures, no story, no price, no second slot.
TEST_F(ForgeTest, ABareBenchAsksForAnItem) {
    // An item is shown first, so that there are figures and a story to clear away. On a bench that
    // was never used the checks below would prove little.
    Forge().target.item = Read("sword_warden:e:0:");
    Forge().UpdateStats();
    Forge().target.item = {};
    Forge().UpdateStats();
    RunFrames(1);
    EXPECT_EQ(Forge().text_itemTitle->Text(), "- " + LocalizeUpper("UI/Warning/ForgeAddItem") + " -");
    EXPECT_EQ(Forge().text_itemTitle->color, Color(1, 0.65f, 0, 1));
    EXPECT_FALSE(menu::IsShown(Forge().text_description->Owner()));
    EXPECT_TRUE(Forge().statsRoot->Children().empty());
    EXPECT_FALSE(menu::IsShown(Forge().material.button->Owner()));
    EXPECT_FALSE(menu::IsShown(Forge().text_itemPlus->Owner()));
    for (const Ref<Button>& pay : {Forge().btn_buy_gold, Forge().btn_buy_gems}) {
        EXPECT_FALSE(pay->interactable);
        EXPECT_EQ(pay->Owner()->Find("TextPrice")->GetComponent<Label>()->Text(), "");
    }
}

TEST_F(ForgeTest, WhatStandsInTheWayBlocksBothButtons) {
    // Lowered from 4, so that a sword of quality 2 is as good as this forge can make it.
    Prefs::SetInt("bld_campForge", 2);
    Prefs::SetInt("bld_campForgeAlchemist", 0);
    // No obstacle does not mean that a craft is possible. In the last three rows the pair itself
    // gives nothing: the sword has no empty slot for the gem, the material bears the fortress
    // mark, and the ring takes no silver. The buttons must stay dead there too.
    const std::tuple<const char*, const char*, Obstacle> cases[] = {
        {"sword_warden:e:2:", "silver:t:", Obstacle::forge},
        {"sword_warden:e:4:", "silver:t:", Obstacle::finished},
        {"sword_warden:e:3:ench_fire:ench_blast:|0:1:0:0", "gem_ruby:t:", Obstacle::noEffects},
        {"potion_mana:u:1", "potion_mana:u:1", Obstacle::alchemist},
        {"sword_warden:e:0:", "gem_ruby:t:", Obstacle::none},
        {"sword_warden:e:0:", "sword_warden:e:0:|0:0:0:1", Obstacle::none},
        {"ring_steel:e:0:", "silver:t:", Obstacle::none},
    };
    for (const auto& [target, material, obstacle] : cases) {
        EXPECT_EQ(Lay(target, material).obstacle, obstacle) << target;
        EXPECT_FALSE(Forge().btn_buy_gold->interactable || Forge().btn_buy_gems->interactable) << target;
    }
}

TEST_F(ForgeTest, AGemWithoutTheEnchanterShowsNoFigures) {
    const auto rows = [] {
        return std::ranges::count_if(Forge().statsRoot->Children(), [](const auto& row) { return row->ActiveSelf(); });
    };
    // With silver the rows are filled first, which makes their absence after the change to a gem
    // mean something.
    Lay("sword_warden:e:1:ench_fire:|0:1:0:0", "silver:t:");
    EXPECT_GT(rows(), 0);
    Prefs::SetInt("bld_campForgeEnchanter", 0);
    EXPECT_EQ(Lay("sword_warden:e:1:ench_fire:|0:1:0:0", "gem_ruby:t:").obstacle, Obstacle::enchanter);
    // The root itself stays on, so the count of zero comes from the rows being hidden and not from
    // the whole panel.
    EXPECT_TRUE(Forge().statsRoot->ActiveSelf());
    EXPECT_EQ(rows(), 0);
}

// While the screen is locked something on it keeps moving: a legendary material on a common blade brings five
// points where the quality needs one, and the bar, full after one, goes no further.
TEST_F(ForgeTest, TheLockedScreenNeverStandsStill) {
    const ForgeCraft craft = Lay("sword_warden:e:0:", "sword_warden:e:4:");
    ASSERT_EQ(craft.gain, 5);
    ASSERT_EQ(craft.needed, 1);
    Forge().Btn_CreateNewItem(true);
    const Ref<SceneObject> hammer = Forge().anim_hammers->Owner()->Find("LeftHammer");
    // Takes in whatever may move on the screen: the bar, the hammers with their angle and fading,
    // and both item pictures. A change in one of them is enough to count as motion.
    const auto look = [&] {
        return std::tuple(Forge().img_progress->fillAmount, Forge().anim_hammers->Owner()->ActiveSelf(),
                          hammer->Angle(), hammer->GetComponent<Image>()->color.a, Forge().target.icon->color.a,
                          Forge().img_resultPreview->color.a);
    };
    float still = 0, longest = 0, locked = 0;
    // Each frame without a change adds 1/60 second to the standstill, and a change sets it back to
    // zero. The limit of 20 seconds ends the loop even if the screen never unlocks.
    for (auto last = look(); Forge().lockscreen->ActiveSelf() && locked < 20; locked += 1 / 60.f) {
        RunFrames();
        still = look() == last ? still + 1 / 60.f : 0;
        longest = std::max(longest, still);
        last = look();
    }
    EXPECT_LT(longest, 0.5f);
    EXPECT_LT(locked, 4);
    EXPECT_FALSE(Forge().material.item);
    // Seventeen characters reach up to the quality and leave the progress open. Five points still
    // raise the quality by a single step.
    EXPECT_EQ(Write(Forge().target.item).substr(0, 17), "sword_warden:e:1:");
}

TEST_F(ForgeTest, ARecipeIsLearntOnlyOncePaidFor) {
    // The pair costs 900 gold. One coin less leaves the sword as it was and the recipe unknown,
    // and with the full price the recipe's digit turns to 1.
    Game().curMoney = 899;
    EXPECT_EQ(Craft("sword_rusty:e:0:", "sword_rusty:e:0:"), "sword_rusty:e:0:|0:0:0:0");
    EXPECT_FALSE(Prefs::HasKey("forge_knownRecipesDuplicates"));
    Game().curMoney = 900;
    EXPECT_EQ(Craft("sword_rusty:e:0:", "sword_rusty:e:0:"), "sword_soldier:e:0:|0:0:0:0");
    EXPECT_EQ(Prefs::GetString("forge_knownRecipesDuplicates").substr(0, 2), "10");
}

TEST_F(ForgeTest, EachRemovalCostsMore) {
    Lay("sword_warden:e:2:ench_duelist:ench_fire:ench_frost:", "");
    for (const char* effect : {"ench_frost", "ench_fire"}) {
        // Asking and paying are two steps. The first removal costs 50 gems and the second 75, and
        // each adds one to both the empty slots and the removed effects, hence 2:2 in the tail.
        Forge().TryRemoveEffect(Content::Load<ItemEffect>(effect));
        Forge().RemoveEffect_Confirm();
    }
    EXPECT_EQ(Write(Forge().target.item), "sword_warden:e:2:ench_duelist:|0:2:2:0");
    EXPECT_EQ(Prefs::GetInt("gems"), 1000 - 50 - 75);
}

TEST_F(ForgeTest, EveryGemIsKnownToItAndNoRecipeHidesAnother) {
    for (const auto& gem : Content::LoadAll<SO_ItemTrash>()) {
        for (const auto& effect : gem->GemEffects) EXPECT_TRUE(Contains(Forge().allEffects, effect)) << effect->path;
    }
    // The two items are handed over in reverse, so a recipe has to be found whichever slot each
    // lies in. If an earlier row had the same pair, its index would come back instead.
    for (int row = 0; row < Count(Forge().customRecipes); ++row) {
        const auto found =
            Forge().GetItemFromRecipe(Forge().customRecipes[row].second_item, Forge().customRecipes[row].first_item);
        EXPECT_TRUE(found && found->type == CraftingForgeUI::recipeType::standart && found->index == row) << row;
    }
}

TEST_F(ForgeTest, AnInterruptedCraftGivesEverythingBack) {
    Lay("sword_warden:e:0:", "silver:t:");
    // Marks the sword as taken from the hero's hand, which is where it has to return, while the
    // silver goes to the bag.
    Forge().target.wasEquiped = true;
    Forge().Btn_CreateNewItem(true);
    RunFor(1);
    Game().ChangeState(ScreenStates::PAUSE);
    // Longer than the whole animation, so a craft that went on behind the pause would have shown
    // itself by now.
    RunFor(4);
    EXPECT_EQ(Write(hero->Weapon), "sword_warden:e:0:|0:0:0:0");
    EXPECT_TRUE(hero->InventoryContainsItem(Item("silver")));
    EXPECT_EQ(Money(), 100000);
    EXPECT_FALSE(Forge().IsShowing());
}

TEST_F(ForgeTest, ClosingItAlsoEndsThePickingOfAnItem) {
    RunFor(1);
    Forge().SelectForgeItem(true);
    ASSERT_TRUE(Game().InventoryGO->ActiveSelf());
    Forge().Hide();
    EXPECT_FALSE(Game().InventoryGO->ActiveSelf());
    // Hiding the bag is not enough: its state must also go back to def, or it would still count as
    // picking for the forge.
    EXPECT_EQ(Game().Inventory->CurrentState, InventoryManager::InventoryStates::def);
}

// A blow that lands while the panel still trembles from the last one must not take the trembling place for its rest.
TEST_F(ForgeTest, HammerBlowsLeaveThePanelWhereItRests) {
    RunFor(1);
    // The shaking object is off between crafts, so the search has to include inactive ones.
    ScreenShake& shake = *Scene::FindComponent<ScreenShake>(Inactive::Include);
    shake.Owner()->SetActive(true);  // As the hammers are while they strike.
    const Vec2 rest = shake.ScreenUI->Position2D();
    for (int blow = 0; blow < 6; ++blow) {
        blow % 2 ? shake.StartShake_2() : shake.StartShake();
        // Blows follow each other after 0.05 seconds, and the check below makes sure that the
        // panel is still away from its rest when the next one lands.
        RunFor(0.05f);
        EXPECT_NE(shake.ScreenUI->Position2D(), rest) << blow;
    }
    RunFor(1);
    // Compared exactly, as even a slight drift would add up from craft to craft. The preview's
    // scale must come back to 1 as well.
    EXPECT_EQ(shake.ScreenUI->Position2D(), rest);
    EXPECT_FLOAT_EQ(Forge().img_resultPreview->Owner()->LocalScale().x, 1);
}

// A paid craft makes one item of two, and nothing else changes their number.
TEST_F(ForgeTest, RandomForgingAndStoringLosesNothing) {
    Forge().Hide();
    // Counts each drop as one and stacks by their units, over the ground, the bag, the worn weapon
    // and armour, and five chest cells. What lies on the bench is left out, so it may be called
    // only while the forge is closed.
    const auto census = [&] {
        int units = Count(Scene::FindComponents<ItemDrop>());
        InventoryManager::Items all = hero->inventory;
        all.insert(all.end(), {hero->Weapon, hero->Body});
        for (int cell = 0; cell < 5; ++cell) all.push_back(ChestItemSlot::LoadItem(cell, ""));
        for (const auto& item : all) units += item ? bag::UnitsIn(item) : 0;
        return units;
    };
    const std::array stock{"sword_soldier", "armor_chain", "silver", "steel_Ingot", "gem_ruby", "potion_health"};
    RandomSource dice(7);
    // The same press means different things by state. For a chest one unit of a stack is put in,
    // otherwise SellThisButton hands the chosen item to whoever opened the bag.
    const auto pick = [&] {
        Bag().selectedIndex = dice.Range(0, Count(hero->inventory));
        Bag().Redraw();
        Game().screenState == ScreenStates::INVENTORY&& Bag().CurrentState == InventoryManager::InventoryStates::chest
            ? Bag().PutInChestConsumable(1)
            : Bag().SellThisButton();
    };
    int crafts = 0;
    for (int round = 0; round < 300; ++round) {
        while (Count(hero->inventory) < 6) Give(stock[dice.Range(0, Count(stock))]);
        // Taken after the bag was filled up, as the gifts would otherwise look like units out of
        // nowhere.
        int expected = census();
        if (round % 3 == 0) {
            Game().ShowChestScreen("", 0);
            ChestContainer::Instance->BtnSlot_PutItem(dice.Range(0, 5));
            if (Bag().IsShown()) pick();
            ChestContainer::Instance->HideChest();
        } else {
            Forge().Show(0);
            for (const bool first : {true, false}) {
                // Cleared so that the choice is accepted at once and no time has to pass in
                // between.
                Forge().waitDelay = 0;
                Forge().SelectForgeItem(first);
                pick();
            }
            const int wealth = Money() + Prefs::GetInt("gems");
            Forge().temp_buyForGold = round % 2 == 0;
            Forge().CraftingAnimation_Finish();
            // A craft shows by the drop in gold or gems. This works because SetUp keeps the
            // alchemist at level 1, where potions cost something; at level 3 they are free and
            // would go unnoticed.
            const int paid = Money() + Prefs::GetInt("gems") < wealth ? 1 : 0;
            expected -= paid;
            crafts += paid;
            // Closing gives back what still lies on the bench, and the census below relies on it.
            Forge().Hide();
        }
        RunFrame(0.2f);
        ASSERT_EQ(census(), expected) << round;
        ASSERT_GE(std::min(Money(), Prefs::GetInt("gems")), 0);
    }
    // Makes sure that crafts were really paid for, since a run of refusals would also keep the
    // count steady.
    EXPECT_GT(crafts, 20);
}

}  // namespace
}  // namespace gloam
