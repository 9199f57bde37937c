/*
 * Pins the arithmetic of quality, ring levels, rarity rolls and prices on small definitions
 * written here, so changes to the game's own items do not move the numbers. The tests work on
 * copies from Fresh, because ChangeQuality and SetPrice write into the item they are called on.
 * Rolls and prices also depend on Prefs and the current location, so the order of the steps within
 * a test matters.
 */
#include "game/items/item_effect.h"
#include "game/items/so_item_head.h"
#include "game/items/so_item_ring.h"
#include "game/items/so_item_usable.h"
#include "game/items/so_item_weapon.h"
#include "support/location_test.h"

namespace gloam {
namespace {

class ItemModelTest : public LocationTest {
protected:
    // The helmet's pool repeats its default enchantment, life, and so offers just two new ones.
    // The ring's pool has an empty entry that must be skipped, and its two powers have tables of 2
    // and 5 levels.
    ItemModelTest() {
        AddContent(R"(
SO_ItemHead test_helm:
  Armor: 10
  PriceNormal: 100
  defaultEffects: [{effect: life}]
  allEffects: [{effect: mirror}, {effect: stoneForce}, {effect: life}]
SO_ItemWeapon test_sword: {_damageMin: 3, _damageMax: 7, PriceNormal: 100}
ItemEffectArtifact test_short: {effect: AddHP, customLvls: [[1], [2]]}
ItemEffectArtifact test_long: {effect: AddMP, customLvls: [[1], [2], [3], [4], [5]]}
SO_ItemRing test_ring: {DefaultRingEffect: test_short, AllRandomEffects: [test_short, ~, test_long]}
SO_ItemUsable test_charm: {passive: true, PriceNormal: 100}
)");
    }

    template <class Item>
    static Shared<Item> Fresh(const char* name) {
        // Copies the loaded definition, which is shared by everyone who loads it.
        return CopyOf(Content::Load<Item>(name));
    }
};

TEST_F(ItemModelTest, QualityRaisesNumbersAndPrice) {
    using enum Qualities;
    struct Case {
        Qualities quality;
        int armor, effects, price;
        float least, most;
    };
    // The helmet's pool has only two new enchantments, and the sword's none: the rest goes into their numbers.
    for (const Case& each : {Case{COMMON1, 10, 1, 100, 3, 7},
                             {UNCOMMON2, 12, 2, 230, 4.2f, 9.7f},
                             {RARE3, 14, 3, 440, 5, 11.8f},
                             {EPIC4, 27, 3, 650, 6.8f, 15.9f},
                             {LEGENDARY5, 39, 3, 860, 9.5f, 22.1f}}) {
        SCOPED_TRACE(EnumName(each.quality));
        const auto helm = Fresh<SO_ItemHead>("test_helm");
        const auto sword = Fresh<SO_ItemWeapon>("test_sword");
        helm->ChangeQuality(each.quality, true, true);
        sword->ChangeQuality(each.quality, true, true);
        EXPECT_EQ(helm->Armor, each.armor);
        // The helmet starts with one enchantment and stops at three. From EPIC4 on, armour makes
        // up for it and leaps from 14 to 27 after steps of 2.
        EXPECT_EQ(helm->EffectsCount(), each.effects);
        EXPECT_EQ(helm->PriceNormal, each.price);
        EXPECT_FLOAT_EQ(sword->_damageMin, each.least);
        EXPECT_FLOAT_EQ(sword->_damageMax, each.most);
    }
    // Nothing of the above may have been written into the definition.
    EXPECT_TRUE(Content::Load<SO_ItemHead>("test_helm")->effects.empty());
}

TEST_F(ItemModelTest, RingLevelsStayInsideTheirTablesAndBudget) {
    for (int roll = 0; roll < 200; ++roll) {
        const auto ring = Fresh<SO_ItemRing>("test_ring");
        ring->ChangeQuality(static_cast<Qualities>(roll % 5), true, true);
        int points = 0;
        // Levels count from 0, so each power costs customLvl + 1 points. The budget is quality +
        // 2, from 2 for COMMON1 to 6 for LEGENDARY5. The short table takes at most 2 points, so
        // some may go unspent, but from a budget of 3 on at least 3 are used.
        for (const auto& effect : ring->RingResultEffects) {
            ASSERT_LT(effect->customLvl, Count(effect->customLvls));
            points += effect->customLvl + 1;
        }
        ASSERT_LE(points, roll % 5 + 2);
        ASSERT_GE(points, std::min(roll % 5 + 2, 3));

        const auto copy = CopyOf(ring);
        // A copy must own its powers: raising one there may not change the original ring.
        ++copy->RingResultEffects[0]->customLvl;
        ASSERT_NE(copy->RingResultEffects[0]->StoredName(), ring->RingResultEffects[0]->StoredName());
    }
    EXPECT_EQ(Content::Load<ItemEffectArtifact>("test_short")->customLvl, 0);
}

TEST_F(ItemModelTest, TheRarityRollHasThresholdsCooldownsAndHappensOnce) {
    using enum Qualities;
    const auto roll = [](std::initializer_list<double> draws) {
        const auto sword = Fresh<SO_ItemWeapon>("test_sword");
        Random::Script(draws);
        SO_ItemEquip::RandomQuality(sword);
        // Asks for another quality after the roll; the results below show that the rolled one
        // stands.
        sword->ChangeQuality(SET7, true, true);
        return sword->Quality;
    };
    // Both last finds lie far enough back that neither cooldown holds at the start.
    Prefs::SetFloat("leg_time", -601);
    Prefs::SetFloat("ep_time", -351);
    EXPECT_EQ(roll({0.82}), COMMON1);
    EXPECT_EQ(roll({0.83}), UNCOMMON2);
    EXPECT_EQ(roll({0.97, 0.41}), UNCOMMON2);
    // The same draws three times: the first find starts the legendary cooldown, the second falls
    // back to epic and starts that one, and the third is left with RARE3.
    EXPECT_EQ(roll({0.999, 0.09}), LEGENDARY5);
    EXPECT_EQ(roll({0.999, 0.09}), EPIC4);
    EXPECT_EQ(roll({0.999, 0.09}), RARE3);

    Enter("location: waterDung, BossArena: true");
    Game().curDungLvl = 200;
    // Deep in a boss arena the limit for UNCOMMON2 lies between 0.733 and 0.734, down from between
    // 0.82 and 0.83.
    EXPECT_EQ(roll({0.733}), COMMON1);
    EXPECT_EQ(roll({0.734}), UNCOMMON2);
}

TEST_F(ItemModelTest, Prices) {
    const auto charm = Fresh<SO_Item>("test_charm");
    const auto ring = Fresh<SO_Item>("test_ring");
    const auto sword = Fresh<SO_ItemWeapon>("test_sword");
    ring->SetPrice(500);
    // The ring, priced 500, sells for a quarter and at level 3 for half. The sword, priced 100,
    // goes from a fifth to two fifths.
    for (const auto& [trader, forCharm, forRing, forSword] :
         {std::array{1, 150, 125, 20}, {2, 300, 125, 20}, {3, 300, 250, 40}}) {
        Prefs::SetInt("bld_trader", trader);
        EXPECT_EQ((std::array{charm->PriceSell(), ring->PriceSell(), sword->PriceSell()}),
                  (std::array{forCharm, forRing, forSword}));
    }
    // The trader is still at level 3: an item of 100 costs 650 at EPIC4, and two fifths of that
    // are 260.
    EXPECT_EQ(sword->GetPriceWithQuality(Qualities::EPIC4), 260);

    Enter();
    SpawnHero()->buff_itemsPriceMod = 50;
    Prefs::SetInt("tragerAngry", 6);
    Prefs::SetInt("bld_shop", 10);
    // The sword sold for 40 before the hero's modifier and the two counters were set. The charm's
    // own price stays at 100 under all three.
    EXPECT_EQ(sword->PriceSell(), 45);
    EXPECT_EQ(charm->Price(), 100);
}

}  // namespace
}  // namespace gloam
