/*
 * Checks what items may drop, how pickups behave on the floor, and what the hero gets from them:
 * items, coins or learned blueprints. Tests of pickups make one with CreateDrop or Spawn, usually
 * settle it with Lay, and then call Touch or walk the hero over it. Chance is controlled by
 * Random::Script and progress is kept in Prefs, so both have to be set before the step that reads
 * them.
 */
#include "game/items/item_effect.h"
#include "game/items/item_test.h"
#include "game/items/items_data_base.h"
#include "game/ui/settings_manager.h"
#include "game/world/tower_mod.h"
#include "platform/render/sprite_renderer.h"

#include <set>

namespace gloam {
namespace {

class ItemDropTest : public ItemTest {
protected:
    // Far from kCentre, where the hero stands, so a pickup laid here is taken only when the test
    // touches it.
    static constexpr Vec2 kAway{4, 4};
    void SetUp() override { Begin(); }
};

TEST_F(ItemDropTest, EveryItemAndEnchantmentHasItsPicturesAndTexts) {
    for (const auto& item : Content::LoadAll<SO_Item>()) {
        EXPECT_TRUE(item->Icon && !item->InGameTitle().empty() && !item->GetDescription(true).empty()) << item->Name;
        EXPECT_FALSE(item->GetDescription(false).empty()) << item->Name;
    }
    // Sets of effect values, so two assets with the same effect count once. The totals below are
    // numbers of different effects, and a new effect changes one of them.
    std::set<int> weapon, armor, artifact, curse;
    for (const auto& effect : Content::LoadAll<ItemEffect>()) {
        EXPECT_FALSE(effect->titleLocalized.Text().empty() || effect->descriptionLocalized.Text().empty())
            << effect->path;
        if (const auto each = effect.As<ItemEffectWeapon>()) weapon.insert(static_cast<int>(each->effect));
        if (const auto each = effect.As<ItemEffectArmor>()) armor.insert(static_cast<int>(each->effect));
        if (const auto each = effect.As<ItemEffectArtifact>()) artifact.insert(static_cast<int>(each->effect));
        if (const auto each = effect.As<ItemEffectCurse>()) curse.insert(static_cast<int>(each->Type));
    }
    EXPECT_EQ((std::array{Count(weapon), Count(armor), Count(artifact), Count(curse)}), (std::array{32, 13, 61, 4}));
    // The place in the list is checked, not just that the chest is in it.
    EXPECT_EQ(ItemsDataBase::Load()->passiveItems.front()->Name, "passive_chest");
}

TEST_F(ItemDropTest, TheLootFilterGoesByPartyDepthAndBoss) {
    struct Case {
        const char* item;
        int depth, boss;
        double draw;
        bool allowed;
    };
    // sword_warden shows the pattern: on floor 2 a draw of 0.5 refuses it and 0.99 lets it
    // through, while on floor 3 0.5 is enough. In a boss arena the boss level decides instead, so
    // it is refused at 2 and allowed at 3 although the depth is 1.
    for (const Case& each : std::initializer_list<Case>{{"sword_falchion", 2, 0, 0.5, true},
                                                        {"sword_warden", 2, 0, 0.5, false},
                                                        {"sword_warden", 2, 0, 0.99, true},
                                                        {"sword_warden", 3, 0, 0.5, true},
                                                        {"spear_storm", 19, 0, 0.99, false},
                                                        {"spear_storm", 20, 0, 0.5, true},
                                                        {"sword_warden", 1, 2, 0.5, false},
                                                        {"sword_warden", 1, 3, 0.5, true},
                                                        {"bow_short", 9, 0, 0.5, false},
                                                        {"bow_short", 9, 0, 0.03, true},
                                                        {"bow_horn", 9, 0, 0.5, true},
                                                        {"quiver_hunting", 9, 0, 0.01, false},
                                                        {"ring_copper", 9, 0, 0.5, false},
                                                        {"passive_purse", 9, 0, 0.7, false},
                                                        {"passive_purse", 9, 0, 0.8, true}}) {
        Game().curDungLvl = each.depth;
        Game().curBossLvl = each.boss;
        Game().BossArena = each.boss > 0;
        // The same draw is given three times because items differ in how many they use. What is
        // left is drawn off after the check, so it cannot reach the next case.
        Random::Script({each.draw, each.draw, each.draw});
        EXPECT_EQ(Content::Load<SO_Item>(each.item)->CanGenerateItem(), each.allowed) << each.item << each.depth;
        while (Random::ScriptedDrawsLeft() > 0) Random::Value();
    }
}

TEST_F(ItemDropTest, LootThatLandsUnderTheHeroIsTakenOnceButWhatTheyDropStays) {
    const Ref<ItemDrop> coins = Lay(Spawn("Drop_Coins15"), kCentre);
    const Ref<SceneObject> unstarted = Spawn("Drop_Coins", kAway);
    RunFor(0.5f);
    // The coins were already taken as they landed; touching them again must leave 15, not 30.
    Touch(*coins);
    EXPECT_EQ(Money(), 15);
    // Never laid or touched, this pickup is gone as well and has added nothing to the 15.
    EXPECT_FALSE(unstarted);
    EXPECT_EQ(Game().activeLoot, 0);
    EXPECT_TRUE(Game().dropCoins.empty());

    Bag().SetCharacter(hero);
    // The hero's own drop lands underfoot and must stay there for the whole two seconds.
    Bag().DropFunction(Item("silver")->CreateDrop(kCentre, false), 0.2f);
    RunFor(2);
    EXPECT_TRUE(hero->inventory.empty());
    // The hero has to leave and come back to take it. Time passes after each move, so that both
    // the leaving and the return are noticed.
    hero->Owner()->SetPosition(kAway);
    RunFor(0.1f);
    hero->Owner()->SetPosition(kCentre);
    RunFor(0.1f);
    EXPECT_EQ(Names(hero->inventory), "silver");
}

TEST_F(ItemDropTest, ARestoredPickupShowsAndSettlesWhereItLay) {
    const Ref<ItemDrop> drop = Item("silver")->CreateDrop({1, 1}, false)->GetComponent<ItemDrop>();
    // Set before the first frame runs, so the pickup starts as a restored one and must not jump
    // away from (1, 1).
    drop->wasLoaded = true;
    RunFor(1);
    EXPECT_EQ(drop->itemSprite->sprite, drop->item->Icon);
    EXPECT_EQ(drop->Position2D(), Vec2(1, 1));
    EXPECT_TRUE(drop->stoped);
}

TEST_F(ItemDropTest, AFullBagTakesOnlyWhatStacks) {
    // Two potions in one stack, the purse and 13 pieces of silver take up all 15 places.
    Give("potion_health", 2);
    Give("passive_purse");
    Give("silver", 13);
    // The stack takes a third potion but not a fourth, and a second purse finds no place although
    // one is already in the bag.
    for (const auto& [name, taken] :
         {std::pair{"potion_health", true}, {"potion_health", false}, {"passive_purse", false}}) {
        const Ref<ItemDrop> drop = Lay(Item(name)->CreateDrop(), kAway);
        Touch(*drop);
        EXPECT_EQ(!drop->Owner()->ActiveSelf(), taken) << name;
    }
}

TEST_F(ItemDropTest, BlueprintsNeedTimeAndAWorkshop) {
    // The draws are scripted after the pickup is made, so making it cannot use them up. They are
    // the same in each call, which leaves time, building and price as the reasons for different
    // results.
    const auto drops = [&](const char* name) {
        const Ref<SceneObject> pickup = Item(name)->CreateDrop();
        Random::Script({0.5, 0.01});
        return Lay(pickup, kAway);
    };
    // Far enough in the past that the wait since the last blueprint is over; the first refusal is
    // due to the missing workshop.
    Prefs::SetFloat("lastRecipeTime", -1000);
    EXPECT_FALSE(drops("sword_soldier")->recipe);
    Prefs::SetInt("bld_blacksmith", 1);
    EXPECT_FALSE(drops("sword_falchion")->recipe) << "too dear for the first floor";
    const Ref<ItemDrop> blueprint = drops("sword_soldier");
    ASSERT_TRUE(blueprint->recipe);
    EXPECT_FALSE(drops("helm_hood")->recipe) << "too soon after the last";

    // A blueprint does not go into the bag: it marks the item as known and raises the badge for
    // new weapons.
    Touch(*blueprint);
    EXPECT_TRUE(hero->inventory.empty());
    EXPECT_EQ(Prefs::GetInt("sword_soldier"), 1);
    EXPECT_EQ(Prefs::GetInt("NewWeaponWARRIOR"), 1);
}

// Besides a pickup, a blueprint can be learned by its item's path, and a usable be made available by its name:
// each only once.
TEST_F(ItemDropTest, BlueprintsAreLearnedByPathAndUsablesByNameOnce) {
    ItemDrop::GetRecipe(Content::Load<SO_Item>("helm_hood")->savingObjectPath);
    EXPECT_EQ(Prefs::GetInt("helm_hood"), 1);
    EXPECT_EQ(Prefs::GetInt("NewHead"), 1);
    // An unknown path is reported as one error; taking it here checks the count.
    ItemDrop::GetRecipe("no_such_item");
    EXPECT_EQ(Count(TakeErrors()), 1);

    // The badge is cleared after each round, so the 0 in the second shows that learning the same
    // usable again does not raise it.
    for (const int badge : {1, 0}) {
        ItemDrop::GetRecipeUsable("potion_mana");
        EXPECT_EQ(Prefs::GetInt("NewUsable"), badge);
        Prefs::SetInt("NewUsable", 0);
    }
    EXPECT_EQ(Prefs::GetInt("potion_mana"), 1);
}

TEST_F(ItemDropTest, TheFiltersSellOnlyWhatIsCheapAndOutclassed) {
    const auto sold = [&](const Shared<SO_Item>& item) { return ItemDrop::CheckIfAutodestroy(item, *hero); };
    using Settings = SettingsManager;
    // Every switch that can sell something is turned on, except the one for gems below, so a kept
    // item is kept by the rules and not by a filter that is off.
    for (const auto filter : {&Settings::destr_enableFilters, &Settings::destr_filtEquip, &Settings::destr_filtUnused,
                              &Settings::destr_unusedIngots, &Settings::destr_filtEquipIfBad}) {
        (Game().settings.Get()->*filter)->SetOn(true);
    }
    Game().settings->destr_unusedGems->SetOn(false);
    // Must be asked before the better sword is put on, since the answer depends on what the hero
    // wears.
    EXPECT_FALSE(sold(Item("sword_rusty"))) << "nothing better is worn";
    Bag().SetCharacter(hero);
    Bag().EquipItem(Item("sword_warden"));
    EXPECT_TRUE(sold(Item("sword_rusty")));
    EXPECT_FALSE(sold(Item("sword_rusty", Qualities::UNCOMMON2)));
    // A fifth of 320 is 64, which is over 50, so it is kept although a better sword is worn.
    EXPECT_FALSE(sold(Item("sword_soldier"))) << "a fifth of 320 is above the limit of 50";
    EXPECT_TRUE(sold(Item("silver")));
    // The gem is kept because its switch is off; food is not touched by any of the filters that
    // are on.
    EXPECT_FALSE(sold(Item("gem_ruby")) || sold(Item("food_apple")));
}

TEST_F(ItemDropTest, AModifierThatWasBoughtStaysBought) {
    const Ref<ItemDrop> drop = Lay(Spawn("_DropItemTowerMod"), kAway);
    drop->mod = MakeAsset<TowerMod>();
    drop->mod->modType = TowerMod::ModTypes::Darkness;
    // The pickup is still taken, but the stored 2 must not be overwritten by the find.
    Prefs::SetInt("towerMods_Darkness", 2);
    Touch(*drop);
    EXPECT_FALSE(drop->Owner()->ActiveSelf());
    EXPECT_EQ(Prefs::GetInt("towerMods_Darkness"), 2);
}

TEST_F(ItemDropTest, APathThatIsNoItemLeavesAnEmptyPickup) {
    const Ref<ItemDrop> drop = Spawn<ItemDrop>("_DropItem", kAway);
    // The path leads to something that is not an item, so one error is reported and the pickup
    // stays without one. Init and Touch must both cope with that.
    drop->InitRPC("buff_potion_health", 1, DropEffect::ITEM_EQUIP);
    EXPECT_EQ(Count(TakeErrors()), 1);
    drop->Init(0);
    Touch(*drop);
    EXPECT_TRUE(hero->inventory.empty());
}

}  // namespace
}  // namespace gloam
