/*
 * These tests pin down what a monster is worth and how it behaves around its death: its growth
 * with level, the limits of its health and stamina, its variants, its loot, its risen shadow and
 * its explosion. The fields that feed a calculation are set on the mob first, and Init or
 * UseUppers then turns them into the final numbers. Both may run more than once on a mob, so
 * several tests call them again to show that a result is not applied or rolled twice.
 */
#include "game/actors/actor_test.h"
#include "game/items/item_drop.h"

namespace gloam {
namespace {

class MobTest : public ActorTest {
protected:
    Ref<Mob> Miser(int price) {
        // A test may call this several times, so the template is added only the first time.
        if (!Content::Template("test_coins"))
            AddContent("template test_coins: {ItemDrop: {effect: ADD_GOLD, enabled: false}}");
        const Ref<Mob> mob = Unborn();
        mob->Coins = Content::Template("test_coins");
        // Level growth would move the price: 2% turns 154 into 157, past the edge at 155 that the
        // pile test depends on.
        mob->useLevelBonuses = false;
        mob->mobPrice = price;
        return mob;
    }
};

TEST_F(MobTest, ScalesWithItsLevel) {
    struct Case {
        int level;
        float health, damage;
        int price, experience;
    };
    // Every row fits a base of 100 health, 10 damage and a price of 100. The price gains 2 a
    // level, so level 70 gives 240. Health gains 6.5 a level up to 23, 12.5 at 24 and 30, and 18.5
    // from 70 on: 100 + 18.5 * 70 = 1395. Damage changes its step later than health does: still
    // 0.7 a level at 24, but 1.2 at 30.
    for (const Case& each : {Case{1, 106.5f, 10.7f, 102, 10},
                             {23, 249.5f, 26.1f, 146, 21},
                             {24, 400, 26.8f, 148, 22},
                             {30, 475, 46, 160, 25},
                             {70, 1395, 94, 240, 45},
                             {101, 1968.5f, 131.2f, 302, 70},
                             {450, 8425, 550, 1000, 208}}) {
        const Ref<Mob> mob = Unborn();
        mob->lvl = each.level;
        mob->mobPrice = 100;
        // Keeps a variant's own factors out of the numbers.
        mob->upperWasUsed = true;
        mob->Init();
        EXPECT_NEAR(mob->HP, each.health, 0.01f) << each.level;
        EXPECT_NEAR(mob->attackDamage, each.damage, 0.01f) << each.level;
        EXPECT_NEAR(mob->mobPrice, each.price, 1) << each.level;
        EXPECT_EQ(mob->XP_price, each.experience) << each.level;
    }
}

// A monster has none of a hero's terms: its maxima are its base and its bonus, at least 1 health and no less than no
// stamina, and the same with the bonus of either sign and with zeros of either sign.
TEST_F(MobTest, MaximaAreTheBaseAndTheBonus) {
    const struct {
        float base, bonus, health, stamina;
    } cases[] = {
        {100, 20, 120, 120}, {40, -15.5f, 24.5f, 24.5f}, {0.5f, 0, 1, 0.5f}, {10, -30, 1, 0}, {-0.f, -0.f, 1, 0},
    };
    const Ref<Mob> mob = Unborn();
    for (const auto& each : cases) {
        mob->SetHP_max(each.base);
        mob->SetST_max(each.base);
        mob->hpMod = each.bonus;
        mob->mpMod = each.bonus;
        EXPECT_EQ(mob->HP_max(), each.health) << each.base << " " << each.bonus;
        EXPECT_EQ(mob->ST_max(), each.stamina) << each.base << " " << each.bonus;
        // EXPECT_EQ takes -0 and 0 as equal, so the sign needs a check of its own.
        EXPECT_FALSE(std::signbit(mob->ST_max())) << each.base << " " << each.bonus;
        // The setters clamp to the range: far too much becomes the maximum, and a negative value
        // becomes 0.
        mob->SetHP_cur(1e9f);
        mob->SetST_cur(-5);
        EXPECT_EQ(mob->HP, each.health);
        EXPECT_EQ(mob->ST, 0);
    }
}

TEST_F(MobTest, Variants) {
    using enum MobUppers;
    struct Case {
        MobUppers variant;
        float health, stamina, damage;
        int armor;
        float size;
    };
    for (const Case& each : {Case{ghostly, 125, 124, 10, 60, 1.2f},
                             {big, 125, 100, 13.8f, 100, 1.45f},
                             {poison_1, 80, 100, 10, 60, 1.12f},
                             {poison_2, 70, 110, 11.5f, 10, 1.2f},
                             {mad, 70, 146, 14, -40, 1.25f},
                             {vampire, 80, 115, 12, 60, 1.15f},
                             {strong, 120, 100, 12.5f, 145, 1.4f},
                             {demonic, 116, 100, 11, 110, 1.05f},
                             {ancient, 140, 70, 16.5f, 220, 1.15f},
                             {cursed, 80, 145, 16, 60, 1},
                             {undead, 140, 100, 17, 60, 1},
                             {explosion, 80, 140, 13, 60, 1},
                             {small, 70, 145, 10, 0, 0.5f}}) {
        SCOPED_TRACE(EnumName(each.variant));
        const Ref<Mob> mob = Unborn();
        // A variant can be refused to a mob that does not suit it, as the next test shows with
        // small, so this one is made a big melee fighter first.
        mob->GetComponent<AIController>()->behaviorsList = {AIBehavior::COMBAT_MELEE};
        mob->isBigMonster = true;
        mob->Armor = 60;
        mob->upper = each.variant;
        mob->UseUppers();
        // The second call must change nothing; otherwise a ghostly mob would grow beyond 125
        // health.
        mob->UseUppers();
        EXPECT_FLOAT_EQ(mob->HP, each.health);
        EXPECT_FLOAT_EQ(mob->ST_max(), each.stamina);
        EXPECT_FLOAT_EQ(mob->attackDamage, each.damage);
        EXPECT_EQ(mob->Armor, each.armor);
        EXPECT_FLOAT_EQ(mob->Owner()->LocalScale().x, each.size);
        EXPECT_EQ(mob->XP_price, each.variant == small ? 12 : 15);
        // The extra 1 allows for a space, so the full name has to contain at least one more word.
        EXPECT_GT(mob->CreatureNameFull(false).size(), mob->creatureLocalizedName.Text().size() + 1);
    }
}

TEST_F(MobTest, DepthStrengthensAVariantAndAnUnfitOneIsRefused) {
    Prefs::SetInt("realDeep", 12);
    const Ref<Mob> mob = Unborn();
    mob->upper = MobUppers::small;
    mob->UseUppers();
    // A refusal puts the variant back to normal and does not use up the mob's one chance, so the
    // same mob can become demonic below.
    EXPECT_TRUE(mob->upper == MobUppers::normal && mob->mobPriority == MobPriority::normal && mob->hpMax == 100);

    mob->upper = MobUppers::demonic;
    mob->UseUppers();
    // At depth 12 this comes to 159 health and 16 damage, against 116 and 11 in the table above,
    // which sets no depth.
    EXPECT_FLOAT_EQ(mob->HP, 135 + 24);
    EXPECT_FLOAT_EQ(mob->attackDamage, 12 + 4);
}

TEST_F(MobTest, LootIsRolledOnceAndKeptHidden) {
    const Ref<Mob> mob = Miser(150);
    mob->Init();
    // This is a copy, so the list can be compared after the second Init.
    const auto drops = mob->dropedGo;
    ASSERT_TRUE(Count(drops) >= 1 && Count(drops) <= 4);
    for (const auto& drop : drops) EXPECT_FALSE(drop->ActiveSelf());

    // Neither the automatic level nor a changed level may make the second Init roll again: the
    // drops stay the same and 77 stands.
    mob->autoSetLvl = true;
    mob->lvl = 77;
    mob->Init();
    RunFrames();
    EXPECT_EQ(mob->dropedGo, drops);
    EXPECT_EQ(mob->lvl, 77);
}

TEST_F(MobTest, PilesFollowThePrice) {
    // The ranges do not overlap, so a price sorted into the wrong band cannot pass by a lucky
    // roll. 154 and 155 sit on either side of the first edge.
    for (const auto& [price, fewest, most] :
         {std::array{154, 1, 4}, {155, 5, 7}, {240, 8, 14}, {400, 15, 24}, {600, 25, 33}}) {
        const Ref<Mob> mob = Miser(price);
        mob->maxLoot = 1;
        mob->Init();
        EXPECT_TRUE(mob->coinsDrop() >= fewest && mob->coinsDrop() <= most) << price;
    }
}

TEST_F(MobTest, AMarkedCorpseRisesAsADrainingShadow) {
    monster->AddEffect(DebuffOf(DebuffTypes::MonsterRessurection));
    monster->SetDamage({.dmg = 500, .source = hero->ctrl});
    ASSERT_EQ(Count(Game().mobsGoAlt), 1);
    const Ref<Mob> shadow = Game().mobsGoAlt[0]->GetComponent<Mob>();
    EXPECT_EQ(shadow->XP_price, 0);
    // The hero has to outlast the wait. The test deals the shadow no blow, so its health must run
    // out by itself.
    hero->Immortal = true;
    EXPECT_TRUE(RunUntil([&] { return !shadow->alive; }, 16));
}

TEST_F(MobTest, AnExplosionHurtsEnemiesTwiceAsMuchAsFriends) {
    const Ref<Mob> friendOfIt = MakeMonster(kCentre + Vec2{2, 0});
    monster->explOnDie = true;
    // Dying without a blow means that the explosion alone accounts for the lost health: 20 of the
    // hero's 100, and 10 of the other monster's.
    monster->OnDie();
    EXPECT_FLOAT_EQ(hero->HP, 80);
    EXPECT_FLOAT_EQ(friendOfIt->HP, 90);
}

}  // namespace
}  // namespace gloam
