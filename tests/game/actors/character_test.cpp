/*
 * Checks what a hero is worth and what he carries: attributes by class, saved progress,
 * experience, death, and the bag with its quick slots. Most tests set fields on the hero that
 * ActorTest spawned, call one of his methods and read the fields back. Experience is paid in over
 * frames, so those checks must run the world first, while changes to the bag are read straight
 * after the call. Levels and potion counts also pass through Prefs, which a test fills before the
 * call that is to use them.
 */
#include "game/actors/actor_test.h"
#include "game/ai/remains.h"
#include "game/items/so_item_body.h"
#include "game/items/so_item_head.h"
#include "game/items/so_item_ring.h"
#include "game/items/so_item_shield.h"
#include "game/items/so_item_usable.h"
#include "game/items/so_item_weapon.h"
#include "platform/render/light.h"
#include "platform/render/sprite_renderer.h"

namespace gloam {
namespace {

class CharacterTest : public ActorTest {
protected:
    // BuffOf hands out a copy, so a test may change the value of one item's effect without
    // touching another's.
    static Shared<SO_ItemUsable> Usable(std::string name, BuffTypes kind = BuffTypes::HP_add) {
        auto item = MakeAsset<SO_ItemUsable>();
        item->Name = std::move(name);
        item->effect = BuffOf(kind);
        return item;
    }
};

TEST_F(CharacterTest, EachClassLivesByItsOwnAttributes) {
    using enum CharacterClasses;
    struct Case {
        CharacterClasses heroClass;
        float health, mana, damage, speed, armor, poison, stone, weapon;
    };
    // The attributes are set once for all the classes, so whatever differs between two rows of the
    // table comes from the class alone.
    hero->InitializeStats(10, 8, 6, 4, 0, 50, 40, 3, 5);
    hero->realLvl = 9;
    hero->Shield = MakeAsset<SO_ItemShield>();
    hero->Shield->Armor = 7;
    hero->Weapon = MakeAsset<SO_ItemWeapon>();
    hero->Weapon->_damageMin = 3;
    hero->Weapon->_damageMax = 7;
    hero->Weapon->_speedAttack = 2.5f;
    // The warrior stands out with 65 health against 60, the wizard and NECROM with 53 mana against
    // 44, and the berserker with 9 damage against 7. For the weapon, 5 is the mean of 3 and 7.
    for (const Case& each : {Case{WARRIOR, 65, 44, 7, 1.28f, 14, 19, 19, 5},
                             {ARCHER, 60, 44, 7, 1.4f, 7, 22, 19, 12},
                             {WIZARD, 60, 53, 7, 1.28f, 9, 19, 19, 5},
                             {HUNTER, 60, 44, 7, 1.4f, 7, 22, 19, 5},
                             {BERSERKER, 60, 44, 9, 1.28f, 7, 19, 23, 12},
                             {NECROM, 60, 53, 7, 1.28f, 9, 19, 19, 5}}) {
        SCOPED_TRACE(EnumName(each.heroClass));
        // The shield changes class together with the hero, so no row tests a shield made for
        // another class. Its armour of 7 counts as 14 for the warrior and 9 for the two casters.
        hero->charClass = hero->Shield->characterClass = each.heroClass;
        EXPECT_FLOAT_EQ(hero->HP_max(), each.health);
        EXPECT_FLOAT_EQ(hero->ST_max(), each.mana);
        EXPECT_FLOAT_EQ(hero->Damage(), each.damage);
        EXPECT_FLOAT_EQ(hero->AttackSpeed(), each.speed);
        EXPECT_FLOAT_EQ(hero->ArmorDefence(), each.armor);
        EXPECT_FLOAT_EQ(hero->PoisonMaxFull(), each.poison);
        EXPECT_FLOAT_EQ(hero->PertificationMaxFull(), each.stone);
        EXPECT_FLOAT_EQ(hero->WeaponDamageNormalized(), each.weapon);
    }
}

TEST_F(CharacterTest, TheSecondHeroLoadsItsOwnClass) {
    AddContent("template test_wizard: {base: hero, Character: {charClass: WIZARD, hpMax: 100}}");
    // Prefs must be filled before the spawn, as the new hero is expected to start with these
    // values. The level under realLvl_0 is there to be passed over: the wizard has to come out at
    // 31, not 5.
    for (const auto& [key, value] : {std::pair{"realLvl_0", 5},
                                     {"realLvl_2", 31},
                                     {"curPoints2", 11},
                                     {"WIZARD_endurance", 4},
                                     {"bld_hsptl", 10},
                                     {"bld_boat", 3}}) {
        Prefs::SetInt(key, value);
    }
    const Ref<Character> second = Spawn<Character>("test_wizard", {5, 5});
    RunFrames();
    EXPECT_EQ(second->realLvl, 31);
    // The same need that the Experience test expects for level 11, the number stored under
    // curPoints2.
    EXPECT_EQ(second->xp_max, 1030);
    EXPECT_FLOAT_EQ(second->HP, 134);
    EXPECT_EQ(second->invSize, InventorySize::veryLarge);
}

TEST_F(CharacterTest, Experience) {
    // The pairs 10 and 11, and 70 and 71, stand on either side of a jump. Up to level 10 the need
    // grows by 50 a level on average, then by 380 in a single level.
    for (const auto& [level, needed] :
         {std::pair{0, 150}, {10, 650}, {11, 1030}, {16, 1830}, {70, 14150}, {71, 17900}}) {
        EXPECT_EQ(Character::GetXPmax(level), needed);
    }
    hero->xpMod = 10;
    hero->ring_xpPercentMod = 15;
    hero->PassiveSkills().AddParams(PerkKind::params_xpMod, 20);
    // The first two bonuses add up and the perk multiplies: 80 * 1.25 * 1.2 = 120. The negative
    // amount that follows must take nothing away.
    hero->AddXP(80);
    hero->AddXP(-50);
    RunFor(1);
    EXPECT_NEAR(hero->xp_cur, 120, 0.01f);

    // Steps of 20: the second overflows the bar by 10, which is lost.
    hero->AddXP(600, false, {}, true);
    RunFrames(2);
    EXPECT_EQ(hero->lvl, 1);
    EXPECT_EQ(Prefs::GetInt("curPoints0"), 1);
    // The bar starts again from zero after the new level. Had the surplus of 10 been carried over,
    // the remainder here would be 10.
    EXPECT_EQ(std::fmod(hero->xp_cur, 20), 0);
}

TEST_F(CharacterTest, OneWhoDiesBesideALivingHeroBecomesAGhost) {
    const Ref<Character> second = SpawnHero({5, 5}, 1);
    // Some experience is needed beforehand, or its loss at death would not show.
    hero->xp_cur = 40;
    hero->OnDie();
    EXPECT_EQ(hero->Owner()->Layer(), Layers::ByName("CharacterGhost"));
    EXPECT_EQ(hero->xp_cur, 0);
    // Deaths count for the game only when no hero is left alive, so the flag waits for the second
    // one.
    EXPECT_FALSE(Game().deathOnce);
    second->OnDie();
    EXPECT_TRUE(Game().deathOnce);
}

// The last hero's fall slows the world down, and the body must still go down and stay lit.
TEST_F(CharacterTest, TheLastHeroLeavesABodyThatFallsAndStaysLit) {
    const Ref<SpriteRenderer> head = hero->Figure()->FindDescendant("Head")->GetComponent<SpriteRenderer>();
    // The head gets another sprite just before death, so the body has to copy how the hero looks
    // now.
    head->sprite = Content::Load<Sprite>("wizard_head");
    hero->OnDie();
    const Ref<Remains> body = Scene::FindComponent<Remains>();
    ASSERT_TRUE(body);
    const Ref<SceneObject> arm = body->Owner()->FindDescendant("ArmR");
    EXPECT_EQ(body->Owner()->FindDescendant("Head")->GetComponent<SpriteRenderer>()->sprite, head->sprite);
    const Ref<SceneObject> glow = body->Owner()->Find("Glow");
    ASSERT_TRUE(arm && glow && glow->GetComponent<Light>());
    // The angle is taken before any frame runs, while the body still stands, and is the measure
    // for the fall.
    const float standing = arm->LocalAngle();
    RunFor(2);
    EXPECT_LT(Time::Scale(), 0.5f);
    EXPECT_GT(std::abs(arm->LocalAngle() - standing), 45);
    EXPECT_GT(glow->GetComponent<Light>()->intensity, 0.5f);
}

TEST_F(CharacterTest, PotionsStackFillQuickSlotsAndAreUsedUp) {
    // The slot count is kept twice, as a number and as the size of the list, and both must agree.
    hero->usables.resize(hero->usablesSize = 3);
    const auto potion = Usable("test_potion");
    for (int count = 0; count < 4; ++count) hero->AddItem(potion);
    // Four potions make two entries, a stack of 3 and a single one. The item passed in keeps its
    // count of 1, so the stack in the bag is a separate copy.
    ASSERT_EQ(Count(hero->inventory), 2);
    EXPECT_EQ(hero->usables[0]->count, 3);
    EXPECT_EQ(potion->count, 1);

    Prefs::SetInt("test_potion", 2);
    hero->HP = 10;
    hero->curUsableIndex = 1;
    // Slots -1 and 3 lie just outside the three that exist and must be ignored. The real ones are
    // used from the back, and the selection, which began at 1, has to end on slot 0.
    for (const int slot : {-1, 3, 2, 1, 0}) hero->UseQuickSlot(slot);
    EXPECT_EQ(hero->HP, 60);
    EXPECT_EQ(hero->curUsableIndex, 0);
    EXPECT_EQ(Prefs::GetInt("test_potion"), 1);

    std::vector<Shared<SO_Item>> owed{potion, potion, potion};
    hero->RemoveFromInventory(owed);
    // RemoveFromInventory strikes from the list what it managed to take. One entry stays owed
    // because the bag ran empty first.
    EXPECT_EQ(Count(owed), 1);
    EXPECT_TRUE(hero->inventory.empty() && !hero->usables[0]);
}

TEST_F(CharacterTest, OnlyTheStrongestPassiveOfAKindWorks) {
    const auto charm = [&](const char* name, float value) {
        auto item = Usable(name, BuffTypes::ItemEff_HPmod);
        item->passive = true;
        item->effect->value = value;
        return item;
    };
    std::vector<Shared<SO_Item>> strong{charm("strong", 20)};
    hero->AddItem(charm("weak", 5));
    hero->AddItem(strong[0]);
    hero->AddItem(charm("middling", 10));
    // The three values do not add up to 35; the 20 alone counts.
    EXPECT_EQ(hero->hpMod, 20);
    hero->RemoveFromInventory(strong);
    EXPECT_EQ(hero->hpMod, 5);
}

TEST_F(CharacterTest, ARingInTheBagIsACopy) {
    const auto ring = MakeAsset<SO_ItemRing>();
    hero->AddItem(ring, {}, false, true);
    // The last argument marks the ring as made in the fortress. The mark belongs on the copy in
    // the bag, or every later ring from the same asset would carry it.
    EXPECT_TRUE(hero->inventory.at(0)->wasCreatedInFortress);
    EXPECT_FALSE(ring->wasCreatedInFortress);
}

TEST_F(CharacterTest, TheSelectionLooksFourSlotsFar) {
    hero->usables.resize(8);
    hero->usables[7] = Usable("far");
    // Slot 7 is the only one filled and lies seven steps away, which is out of reach, so the
    // answer is -1 for none.
    EXPECT_EQ(hero->UsableGetNeighbour(0, true, true), -1);
    hero->usables[1] = hero->usables[3] = Usable("near");
    EXPECT_EQ(hero->UsableGetNeighbour(2, true, true), 3);
    // The last argument gives the direction, true for upwards and false for downwards. The search
    // skips the slot it starts from, filled as it is, and the empty slot 2.
    EXPECT_EQ(hero->UsableGetNeighbour(3, true, false), 1);
}

}  // namespace
}  // namespace gloam
