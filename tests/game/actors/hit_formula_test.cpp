/*
 * Checks how much health one hit takes, factor by factor, and what else a hit sets off. The two
 * tables share Check, which builds a new pair of creatures, lets the case change them or the hit,
 * and compares the loss of health. Chance is ruled out by scripted random draws, so the factors
 * can be worked out by hand from a hit of 20. The later tests cover the order of the draws,
 * mirrored damage, death and reward, and routines that are cut short.
 */
#include "game/actors/actor_test.h"
#include "game/combat/arrow_controller.h"
#include "game/items/item_effect.h"
#include "game/items/so_item_body.h"
#include "game/world_objects/trap_object.h"
#include "platform/audio/audio.h"

namespace gloam {
namespace {

class HitFormulaTest : public ActorTest {
protected:
    struct Case {
        const char* name;
        // Gets the hit by reference, so a case can change the blow as well as the two creatures.
        std::function<void(Hit&)> arrange;
        float expected;
    };

    // Each case gets a fresh pair, and a hit of 20 from the other one.
    void Check(bool heroIsHit, const std::vector<Case>& cases) {
        for (const Case& each : cases) {
            // The old pair is destroyed first, because Meet puts the new one in the same places.
            // Prefs are not reset between cases.
            DestroyNow(hero->Owner());
            DestroyNow(monster->Owner());
            Meet();
            Creature& victim = heroIsHit ? static_cast<Creature&>(*hero) : *monster;
            Hit hit{.dmg = 20, .critical = 0, .source = heroIsHit ? monster->ctrl : hero->ctrl};
            // Runs before the health is read, so a case may also set the victim's health.
            each.arrange(hit);
            const float before = victim.HP;
            // Scripted last, so that nothing drawn during the set-up uses up the draws meant for
            // the hit.
            NoLuck();
            victim.SetDamageRPC(hit);
            EXPECT_NEAR(before - victim.HP, each.expected, 0.001f) << each.name;
        }
    }

    static Shared<ItemEffectWeapon> Enchantment(WeaponEffects kind) {
        auto enchantment = MakeAsset<ItemEffectWeapon>();
        enchantment->effect = kind;
        return enchantment;
    }

    // The distance between the shooter and the victim counts for an arrow, so the shooter is
    // moved. The arrow is disabled because it only marks the hit as a shot and must not fly.
    void ShootFrom(Hit& hit, Creature& shooter, Vec2 position) {
        shooter.Owner()->SetPosition(position);
        hit.arrowSource = Make<ArrowController>();
        hit.arrowSource->SetEnabled(false);
    }

    void Perk(PerkKind kind, int value) { hero->PassiveSkills().AddParams(kind, value); }
    void Guard(Creature& creature) { creature.ctrl->anim->SetBool("Block", true); }
};

TEST_F(HitFormulaTest, OnAMonster) {
    using enum WeaponEffects;
    // The monster normally faces the hero at 180 degrees. Turned to 90 it takes 20 * 1.25 = 25
    // from the side, and at 10 it takes 20 * 1.5 = 30 in the back. Every 5 points of armour stop
    // one percent, so 100 leaves 16. At 600 that would be more than everything, but the share
    // stops at 90 percent and 2 come through.
    Check(false, {
                     {"plain", [&](Hit&) {}, 20},
                     {"side", [&](Hit&) { monster->Owner()->SetAngle(90); }, 25},
                     {"back", [&](Hit&) { monster->Owner()->SetAngle(10); }, 30},
                     {"surprise", [&](Hit&) { monster->ctrl.As<AIController>()->_target = {}; }, 27},
                     {"just hit", [&](Hit&) { monster->_defenceAfterDamage = true; }, 10},
                     {"armour", [&](Hit&) { monster->Armor = 100; }, 16},
                     {"armour at its cap", [&](Hit&) { monster->Armor = 600; }, 2},
                     {"armour ignored",
                      [&](Hit& hit) {
                          monster->Armor = 100;
                          hit.ignoreDefencePersent = 100;
                      },
                      20},
                     {"armour pierced",
                      [&](Hit& hit) {
                          // The result of 16.8 is what armour of 80 would let through: 20 * (1 -
                          // 0.16). The enchantment thus takes a fifth of the armour away.
                          monster->Armor = 100;
                          hit.effects = {Enchantment(IgnoreArmor)};
                      },
                      16.8f},
                     {"terror",
                      [&](Hit&) {
                          monster->Armor = 100;
                          // The result of 18 fits armour halved to 50, which stops 10 percent.
                          // That is 0.25 for the hit already counted and 0.25 for this one.
                          monster->reduceDefenceOnHitPersent = 0.25f;
                          monster->terrorHitsCount = 1;
                      },
                      18},
                     {"point blank", [&](Hit& hit) { ShootFrom(hit, *hero, kCentre); }, 23},
                     {"long shot",
                      [&](Hit& hit) {
                          // From far away an arrow keeps 60 percent of its damage, while the
                          // point-blank shot above gains 15 percent.
                          ShootFrom(hit, *hero, {3, 7});
                      },
                      12},
                     {"bane twice",
                      [&](Hit& hit) {
                          // Equal enchantments multiply: 20 * 1.25 * 1.25 = 31.25. The one against
                          // the undead adds nothing, as this monster counts as an animal.
                          hit.effects = {Enchantment(damageMod_Animals), Enchantment(damageMod_Animals),
                                         Enchantment(damageMod_Undead)};
                      },
                      31.25f},
                     {"first punch, then perks",
                      [&](Hit& hit) {
                          // The order matters: 20 * 1.5 = 30 for the first punch, then 2 added,
                          // then 25 percent more, which makes 40. With the 2 added last it would
                          // be 39.5.
                          hit.effects = {Enchantment(firstPunch)};
                          Perk(PerkKind::stats_DmgPhys, 2);
                          Perk(PerkKind::dmg_mType_animal, 25);
                      },
                      40},
                     {"trained critical",
                      [&](Hit& hit) {
                          // The scripted draw of 0.99 lies below this chance, so the hit is
                          // critical: 20 * 1.5 * 1.1 = 33.
                          hit.critical = 1;
                          // This stays stored for the cases that follow. It does not disturb them,
                          // as their critical chance is 0.
                          Prefs::SetInt("bld_critDmg", 10);
                      },
                      33},
                     {"block", [&](Hit&) { Guard(*monster); }, 6},
                     {"block half ignored",
                      [&](Hit&) {
                          // A block stops 70 percent and leaves 6. With half of it ignored it
                          // stops 35 percent, which leaves 13.
                          Guard(*monster);
                          hero->eff_ignoreShield = 50;
                      },
                      13},
                     {"block against no defence",
                      [&](Hit& hit) {
                          // Ignoring all defence covers the block too, not just the armour.
                          Guard(*monster);
                          hit.ignoreDefencePersent = 100;
                      },
                      20},
                     {"a boss does not block",
                      [&](Hit&) {
                          Guard(*monster);
                          // The guard is up as before, but for a boss the block does not count and
                          // the full 20 come through.
                          monster->mobPriority = MobPriority::boss;
                      },
                      20},
                     {"marked",
                      [&](Hit&) {
                          // The two factors multiply: 20 * 0.5 * 1.2 = 12. Summed into one factor
                          // of 0.7 they would give 14.
                          monster->defenceMod = 0.5f;
                          monster->debuffGetDamageMod = 0.2f;
                      },
                      12},
                     {"full defence", [&](Hit&) { monster->maxDefence = true; }, 0.4f},
                     {"immortal", [&](Hit&) { monster->Immortal = true; }, 0},
                 });
}

TEST_F(HitFormulaTest, OnAHero) {
    // A hero's block depends on the chosen variant of the warrior's special, so both are set
    // together.
    const auto blockWith = [&](WarriorSkillsSpecial variant) {
        Guard(*hero);
        hero->ctrl->warriorSkill_Special = variant;
    };
    // Right after a hit a hero takes only a quarter, 5 of 20, where a monster takes half.
    Check(true, {
                    {"plain", [&](Hit&) {}, 20},
                    {"just hit", [&](Hit&) { hero->_defenceAfterDamage = true; }, 5},
                    {"armour and resistance",
                     [&](Hit&) {
                         // The armour and the perk add up to 50, which stops 10 percent and leaves
                         // 18. The resistance then halves that to 9.
                         hero->armorMod = 30;
                         Perk(PerkKind::stats_DefPhys, 20);
                         hero->damageResist = 50;
                     },
                     9},
                    {"perk never stops all", [&](Hit&) { Perk(PerkKind::def_mType_animal, 150); }, 2},
                    {"arrow ward",
                     [&](Hit& hit) {
                         // The shooter is moved to a distance that changes nothing itself, so the
                         // drop from 20 to 15 is the ward's 25 percent.
                         ShootFrom(hit, *monster, {14, 7});
                         hero->eff_arrow_protection = 25;
                     },
                     15},
                    {"trap",
                     [&](Hit& hit) {
                         // The trap takes the monster's place as the source, and the hero's 40
                         // percent against traps leaves 12.
                         hit.source = Make<TrapObject>({12, 7});
                         hero->reduceTrapsDmg = 40;
                     },
                     12},
                    {"plain block", [&](Hit&) { blockWith(WarriorSkillsSpecial::spec1_block); }, 1.05f},
                    {"iron block, level 5",
                     [&](Hit&) {
                         blockWith(WarriorSkillsSpecial::spec2_getPain);
                         hero->warSpec2 = 5;
                     },
                     1.4f},
                    {"hollow block from the side",
                     [&](Hit&) {
                         blockWith(WarriorSkillsSpecial::spec3_hollowBlock);
                         // Turned 70 degrees away from the monster, the hero still blocks most of
                         // the blow with this variant.
                         hero->Owner()->SetAngle(70);
                     },
                     4.9f},
                    {"magic shield",
                     [&](Hit&) {
                         hero->charClass = CharacterClasses::WIZARD;
                         hero->wizSpec3 = 2;
                         // The shield works only while the controller holds an object for it, and
                         // here the hero's own figure is that object. At level 2 it stops 35
                         // percent, so 13 come through.
                         hero->ctrl->wizShield = hero->Figure();
                     },
                     13},
                    {"a trained magic shield never heals",
                     [&](Hit&) {
                         // With full health, a wrongly negative damage could be hidden by the
                         // maximum. At 50 any healing would show as a loss below 0.
                         hero->HP = 50;
                         hero->charClass = CharacterClasses::WIZARD;
                         hero->wizSpec3 = 20;
                         hero->ctrl->wizShield = hero->Figure();
                     },
                     0},
                    {"ring shield takes it whole", [&](Hit&) { hero->ring_additionalHP = 5; }, 0},
                    {"limit on one hit", [&](Hit&) { Perk(PerkKind::special_maxGetDamage, 15); }, 15},
                    {"warded armour",
                     [&](Hit&) {
                         // The body armour gets no armour value here, so the drop from 20 to 16 is
                         // due to the ward against animals.
                         hero->Body = MakeAsset<SO_ItemBody>();
                         hero->Body->effects = {MakeAsset<ItemEffectArmor>()};
                         hero->Body->effects[0]->effect = ArmorEffect::defence_animals;
                     },
                     16},
                });
}

// The draws of a hit on a hero: tower poison, critical, last stand and its margin, spread and its factor, flinch.
TEST_F(HitFormulaTest, DrawsComeInOrder) {
    Random::Script({.99, 50, .69, 3, .79, 0.9, .99});
    hero->SetDamageRPC({.dmg = 500, .source = monster->ctrl});
    EXPECT_EQ(Random::ScriptedDrawsLeft(), 0);
    // The last stand cuts the 500 to 85, and the spread of 0.9 makes that 76.5, so 23.5 health
    // remain.
    EXPECT_FLOAT_EQ(hero->HP, 100 - 85 * 0.9f);

    // No second miracle within twenty seconds.
    RunFor(1);
    // Two draws for the last stand are missing here, because within the waiting time it is not
    // even rolled for. The spread misses as well, so no factor is drawn after it.
    Random::Script({.99, 50, .99, .99});
    hero->SetDamageRPC({.dmg = 500, .source = monster->ctrl});
    EXPECT_FALSE(hero->alive);
    EXPECT_EQ(hero->DamageSourceLvl(), monster->lvl);
}

TEST_F(HitFormulaTest, MirrorsSendDamageBack) {
    // Half of the 20 goes back as a new hit. It does not inherit the critical chance of 0 from the
    // first one, which is why it comes out critical and leaves the monster at 85.
    hero->mirrorDamageMod = 0.5f;
    NoLuck();
    hero->SetDamageRPC({.dmg = 20, .critical = 0, .source = monster->ctrl});
    EXPECT_FLOAT_EQ(monster->HP, 100 - 10 * 1.5f);  // the scripted 0.99 is below its critical chance of 1
}

TEST_F(HitFormulaTest, AMonsterDiesBelowOneHealthAndPaysItsKiller) {
    monster->XP_price = 30;
    // The hero is wounded so that the health won by the enchantment has room to show.
    hero->HP = 50;
    NoLuck();
    // The monster keeps 0.5 of its 100 health, which counts as dead. It is switched off within
    // this call, before any frame runs.
    monster->SetDamageRPC(
        {.dmg = 99.5f, .critical = 0, .source = hero->ctrl, .effects = {Enchantment(WeaponEffects::vamp_hp)}});
    EXPECT_FALSE(monster->Owner()->ActiveSelf());
    EXPECT_EQ(hero->killedMobs_normal, 1);
    EXPECT_FLOAT_EQ(hero->HP, 55);
    // The experience arrives bit by bit, unlike the kill and the health, which are there at once.
    RunFor(1);
    EXPECT_NEAR(hero->xp_cur, 30, 0.01f);
}

TEST_F(HitFormulaTest, AStoppedRoutineLeavesNothingStuck) {
    // Three routines are started, and each would undo its own mark on the monster when it ends:
    // the guard after a hit, the fire and the push.
    monster->SetDamage({.dmg = 1});
    monster->AddFireEffect(5, 3);
    monster->ctrl->PushMeFromPoint(kCentre, 1);
    ASSERT_TRUE(monster->_defenceAfterDamage && !monster->ctrl->canMove);

    // Switching the object off stops the routines halfway, so their marks have to be cleared by
    // other means.
    monster->Owner()->SetActive(false);
    monster->Owner()->SetActive(true);
    EXPECT_FALSE(monster->_defenceAfterDamage);
    EXPECT_TRUE(monster->ctrl->canMove);
    const float before = monster->HP;
    monster->AddFireEffect(5, 3);
    RunFor(2);
    // The second fire must burn in full, 5 * 3 = 15. A mark left over from the first one could
    // keep it from starting.
    EXPECT_LE(monster->HP, before - 15);
}

// A hero who falls while burning, beside a partner who fights on, is a ghost: the fire goes out with him, and
// his ghost neither cries out, bleeds nor flashes red at the ticks that were left.
TEST_F(HitFormulaTest, TheFireGoesOutWithTheHeroWhoFalls) {
    const Ref<Character> partner = SpawnHero(kCentre + Vec2(3, 3), 1);
    partner->Player()->SetEnabled(false);
    hero->HP = 6;
    hero->AddFireEffect(4, 6);
    RunUntil([&] { return !hero->alive; }, 2);
    ASSERT_FALSE(hero->alive);
    // A living partner is what turns the fallen hero into a ghost, so the rest of the test depends
    // on it.
    ASSERT_TRUE(partner->alive);
    // Up to his fall the hero may well have been heard burning and crying out. Only sounds from
    // here on count.
    Audio::ClearHistory();
    RunFor(3);
    for (const PlayedSound& played : Audio::History()) {
        EXPECT_NE(played.clip, "fire_burn");
        EXPECT_NE(played.clip, "human_hurt");
    }
}

}  // namespace
}  // namespace gloam
