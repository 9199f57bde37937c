/*
 * Works out how much damage one hit does to one creature and whether it is critical. Run takes the
 * steps in a fixed order, and each reads or changes shared members such as damage_ and armor_; as
 * flat additions, factors and limits are mixed, moving a step changes the result. The steps also
 * act on the game as they go: monsters change targets, debuffs land and an attacking hero may pay
 * with health. A formula therefore stands for one real blow and is no preview. A dodge ends the
 * run early with an empty result.
 */
#include "game/actors/hit_formula.h"

#include "game/actors/actor_rules.h"
#include "game/actors/character.h"
#include "game/actors/mob.h"
#include "game/ai/ai_tag.h"
#include "game/ai/bosses/boss_ai.h"
#include "game/combat/arrow_controller.h"
#include "game/combat/buff.h"
#include "game/combat/debuff.h"
#include "game/core/file_based_prefs.h"
#include "game/core/game_manager.h"
#include "game/core/prefabs_container_manager.h"
#include "game/items/item_effect.h"
#include "game/items/so_item_body.h"
#include "game/items/so_item_head.h"
#include "game/items/so_item_shield.h"
#include "game/player/player_controller.h"
#include "game/world/tower_mod.h"

namespace gloam {
namespace {

constexpr float kBackAngle = 140;
constexpr float kSideAngle = 80;
// This and the next limit are squared distances, which saves a root: 4 means 2 units and 60 about
// 7.7.
constexpr float kPointBlankSqrDistance = 4;
constexpr float kLongShotSqrDistance = 60;
constexpr float kMonsterDodgeChance = 0.15f;
constexpr float kSurpriseFactor = 1.35f;
constexpr float kRetargetChance = 0.4f;
constexpr float kBossRetargetChance = 0.15f;
constexpr float kRetargetSeconds = 4;
constexpr float kTowerPoisonChance = 0.2f;
constexpr int kGhostLayer = 19;
constexpr float kArmorThatStopsAll = 500;
// At 450 the armor formula gives 1 - 450 / 500 = 0.1, just the least share, so the two branches in
// ApplyArmor meet without a jump. Changing one of the three numbers means changing the others.
constexpr float kArmorCap = 450;
constexpr float kLeastShareTaken = 0.1f;
constexpr int kMaxRageStacks = 15;
constexpr float kCriticalFactor = 1.5f;
constexpr float kMaxDefenceFactor = 0.02f;

// The perks that a hero can have against each class of monster.
struct Rivalry {
    MobClassess mobClass;
    PerkKind damage;
    PerkKind defence;
};
constexpr std::array<Rivalry, 7> kRivalries{{
    {MobClassess::animal, PerkKind::dmg_mType_animal, PerkKind::def_mType_animal},
    {MobClassess::undead, PerkKind::dmg_mType_undead, PerkKind::def_mType_undead},
    {MobClassess::humanoid, PerkKind::dmg_mType_humanoid, PerkKind::def_mType_humanoid},
    {MobClassess::mutant, PerkKind::dmg_mType_mutant, PerkKind::def_mType_mutant},
    {MobClassess::elemental, PerkKind::dmg_mType_elemental, PerkKind::def_mType_elemental},
    {MobClassess::demon, PerkKind::dmg_mType_demon, PerkKind::def_mType_demon},
    {MobClassess::mechanism, PerkKind::dmg_mType_mechanism, PerkKind::def_mType_mechanism},
}};

// `side` picks the damage or the defence column of the table. A monster class without a row gives
// 0, which means no perk.
int PerkAgainst(const Character& hero, const Mob& monster, PerkKind Rivalry::*side) {
    const auto found = std::ranges::find(kRivalries, monster.mobClass, &Rivalry::mobClass);
    return found == kRivalries.end() ? 0 : hero.GetPassiveParam((*found).*side);
}

Shared<Debuff> MakeParalysis(float seconds) {
    // The loaded asset is copied before its duration is set, so other users of it keep their own.
    Shared<Debuff> paralysis = Content::Load<Debuff>("ParalysisDebuff")->Copy();
    paralysis->time = paralysis->timeReal = seconds;
    return paralysis;
}

}  // namespace

// Members are initialized in the order the class declares them, so body_ must be declared before
// brain_ and player_, and attacker_ before the two attacking members. When the source is not a
// Controller, all three attacker members stay empty.
HitFormula::HitFormula(Creature& victim, const Hit& hit)
    : victim_(victim),
      hit_(hit),
      body_(victim.ctrl ? victim.ctrl : victim.GetComponent<Controller>()),
      hero_(victim.AsHero()),
      mob_(victim.AsMob()),
      brain_(body_.As<AIController>()),
      player_(body_.As<PlayerController>()),
      attacker_(hit.source.AsController()),
      attackingHero_(attacker_ && attacker_->IsPlayer() ? attacker_->Hero() : nullptr),
      attackingMob_(attacker_ ? attacker_->_creature.As<Mob>() : nullptr),
      defended_(hit.ignoreDefencePersent < kIgnoreAllDefence),
      ignoreShield_(hit.ignoreShield),
      damage_(hit.dmg) {}

std::optional<HitFormula::Outcome> HitFormula::Run() {
    ApplyExposure();
    ApplyAngle();
    ApplyProjectileRange();
    // Monsters and heroes dodge by different rules: a monster may also change its target here,
    // while a hero rolls the ring's percentage as a fraction.
    if (brain_ ? MonsterDodgesOrTurns() : hero_ && Dodges(hero_->ring_chanceToIgnoreDamage / 100)) return {};
    ApplyTowerPoison();
    if (DodgesByPerk()) return {};
    // The armor is only measured here and is spent later in ApplyArmor, which may still strip part
    // of it.
    MeasureArmor();
    for (const auto& enchantment : hit_.effects) {
        if (enchantment) ApplyEnchantment(*enchantment);
    }
    ApplyHeroAttacker();
    ApplyHeroWards();
    ApplyMagicShields();
    ApplyBlock();
    ApplyArmor();
    ApplyMood();
    RollCritical();
    if (hero_ && hit_.source.AsTrap() && hero_->reduceTrapsDmg >= 1) damage_ *= MinusPercent(hero_->reduceTrapsDmg);
    AlertMonsters();
    GiveFeedback();
    // These come after the critical roll, so they act on the fully multiplied damage.
    ApplyFinalDefences();
    GrantLastStand();
    MirrorFire();
    SpreadHeroDamage();
    Flinch();
    Reflect();
    return Outcome{damage_, critical_};
}

void HitFormula::ApplyExposure() {
    // A hero in this state takes a quarter and any other creature half, unless the hit ignores
    // defence. The modifier below applies in both cases.
    if (defended_ && victim_._defenceAfterDamage) damage_ *= hero_ ? 0.25f : 0.5f;
    damage_ *= PlusPercent(victim_.getDamageModPersent);
}

void HitFormula::ApplyAngle() {
    const Ref<Component> source = hit_.source.AsComponent();
    if (!source) return;
    // The angle is measured from the way the victim faces: 0 is straight ahead and 180 straight
    // behind. Beyond 140 counts as the back, and from there down to 80 as the side.
    angle_ = AngleBetween(victim_.Owner()->Right(), source->Position2D() - victim_.Position2D());
    if (angle_ > kBackAngle) {
        damage_ *= 1.5f;
    } else if (angle_ > kSideAngle) {
        damage_ *= 1.25f;
    }
}

void HitFormula::ApplyProjectileRange() {
    const Ref<Component> source = hit_.source.AsComponent();
    if (!hit_.arrowSource || !source) return;
    const float sqrDistance = SqrDistance(victim_.Position(), source->Position());
    // Point blank is tested first, so arrow protection does not help within 2 units. Farther out,
    // protection and the long-shot loss can both apply, but a hit that ignores defence skips them.
    if (sqrDistance < kPointBlankSqrDistance) {
        damage_ *= 1.15f;
    } else if (defended_) {
        if (hero_ && hero_->eff_arrow_protection > 0) damage_ *= MinusPercent(hero_->eff_arrow_protection);
        if (sqrDistance > kLongShotSqrDistance) damage_ *= 0.6f;
    }
}

// Draws only when there is a chance at all.
bool HitFormula::Dodges(float chance) {
    if (chance <= 0 || !Chance(chance)) return false;
    victim_.DodgePopup();
    // The dodged arrow gets one more target, so the miss does not use up one it could still hit.
    if (hit_.arrowSource) hit_.arrowSource->AddMaxTargets(1);
    return true;
}

// Returns true only for a dodge. A monster without a target is surprised: it cannot dodge, takes
// 35% more and turns on the attacker at once. Hits marked notPlayerDamage bring no surprise.
bool HitFormula::MonsterDodgesOrTurns() {
    if (brain_->_target || hit_.notPlayerDamage) {
        if (brain_->Has(AIBehavior::DODGE_CHANCE) && Dodges(kMonsterDodgeChance)) return true;
    } else {
        damage_ *= kSurpriseFactor;
        if (attacker_) brain_->_target = attacker_->Owner();
    }
    TurnOnAttacker();
    return false;
}

// A monster that already has a target switches with a 40% chance, and only once the 4 seconds
// since its last switch are over. A boss needs a further 15% roll to turn on anyone but a player,
// so 0.4 * 0.15 = 6% per hit.
void HitFormula::TurnOnAttacker() {
    if (brain_->_target && !(Chance(kRetargetChance) && Time::Now() > victim_.nextTargetChange)) return;
    if (!attacker_ || attacker_->_creature->faction == victim_.faction) return;
    if (brain_.As<BossAI>() && !attacker_->IsPlayer() && !Chance(kBossRetargetChance)) return;
    brain_->_target = attacker_->Owner();
    victim_.nextTargetChange = Time::Now() + kRetargetSeconds;
}

void HitFormula::ApplyTowerPoison() {
    if (damage_ <= 0 || !hero_ || !hit_.source.AsComponent()) return;
    if (!Chance(kTowerPoisonChance) || !TowerMod::isActive(TowerMod::ModTypes::PoisonAttacks)) return;
    if (const Ref<GameManager> manager = GameManager::Instance) {
        // The even draw follows the 20% roll, so each of the two debuffs comes with about 10% of
        // the hits while the tower modifier is active.
        hero_->AddEffect(Chance(0.5f) ? manager->debuff_PertDeafult : manager->debuff_PoisonDeafult);
    }
}

bool HitFormula::DodgesByPerk() {
    if (!hero_ || !hero_->IsStanding()) return false;
    const int perk = hero_->GetPassiveParam(PerkKind::special_onStay_dodgeChance_END);
    // Endurance 20 with a perk of 5 gives 20 * 0.001 * 5 = 0.1, a 10% chance, and only while the
    // hero stands.
    return Dodges(hero_->Att_Endurance() * 0.001f * perk);
}

void HitFormula::MeasureArmor() {
    if (mob_) armor_ = mob_->armorMod + mob_->Armor;
    if (!hero_) return;
    armor_ = hero_->ArmorDefence() + hero_->GetPassiveParam(PerkKind::stats_DefPhys);
    const int doubling = hero_->GetPassiveParam(PerkKind::special_doubleArmorChance);
    // The perk is in percent: 15 doubles the armor in 15% of the hits.
    if (doubling != 0 && Chance(doubling / 100.f)) armor_ *= 2;
}

void HitFormula::ApplyHeroAttacker() {
    if (!attackingHero_) return;
    Character& hero = *attackingHero_;
    if (hero.eff_murderer >= 1) {
        damage_ *= PlusPercent(hero.eff_murderer);
        // The attacker pays 1% of his maximum health, kept between 1 and 10: 500 health costs 5,
        // and 2000 costs 10. The source is an effect and not a controller, so this hit has no
        // attacking hero who would have to pay again.
        hero.SetDamage({.dmg = Clamp(hero.HP_max() * 0.01f, 1, 10), .source = Registry().eff_d_weaponMurderer});
    }
    if (hero.eff_paralysis >= 1) {
        // The debuff is made once for each victim and then reused by later hits.
        if (!victim_.tempDebuff_Paralysis) victim_.tempDebuff_Paralysis = MakeParalysis(hero.eff_paralysis);
        victim_.AddEffect(victim_.tempDebuff_Paralysis, false);
    }
    if (mob_) {
        // The flat bonus goes in before the percentage, so the percentage raises it too.
        damage_ += hero.GetPassiveParam(PerkKind::stats_DmgPhys);
        damage_ *= PlusPercent(PerkAgainst(hero, *mob_, &Rivalry::damage));
    }
}

void HitFormula::ApplyHeroWards() {
    if (!hero_ || !attackingMob_) return;
    // Each ward has its own floor of a tenth, so against a ghost the two together can bring the
    // damage down to a hundredth.
    damage_ *= std::max(kLeastShareTaken, MinusPercent(PerkAgainst(*hero_, *attackingMob_, &Rivalry::defence)));
    if (attackingMob_->Owner()->Layer() == kGhostLayer) {
        damage_ *= std::max(kLeastShareTaken, MinusPercent(hero_->armor_defGhost));
    }
}

void HitFormula::ApplyArmor() {
    if (!defended_ || (!hero_ && !mob_)) return;
    if (victim_.reduceDefenceOnHitPersent > 0) {
        // The value is a fraction despite its name, and the count rises before it is used: with
        // 0.25, successive hits leave 75%, 50%, 25% and then none of the armor.
        armor_ *= 1 - Clamp01(victim_.reduceDefenceOnHitPersent * ++victim_.terrorHitsCount);
    }
    // Armor of 200 lets 60% through. Zero or negative armor leaves the damage as it is.
    if (armor_ > 0) damage_ *= armor_ < kArmorCap ? 1 - armor_ / kArmorThatStopsAll : kLeastShareTaken;
    if (hero_) {
        for (const auto& piece : std::array<Shared<SO_ItemArmor>, 3>{hero_->Body, hero_->Head, hero_->Shield}) {
            if (piece) hero_->ArmorEffect_CheckEffects(piece->effects, attacker_, damage_);
        }
    }
    damage_ *= MinusPercent(victim_.damageResist);
}

void HitFormula::ApplyMood() {
    // The count goes up with each hit taken, not with kills, and stops at 15, which also limits
    // the growth of damageMod.
    if (victim_.rageDamageMod && victim_.rageKilledCount < kMaxRageStacks) {
        ++victim_.rageKilledCount;
        victim_.damageMod += Creature::kDamagePerRageStack;
    }
    // Both modifiers are fractions: 0.2 of defence and 0.5 of weakness give 0.8 * 1.5 = 1.2 times
    // the damage.
    damage_ = damage_ * (1 - victim_.defenceMod) * (1 + victim_.debuffGetDamageMod);
}

void HitFormula::RollCritical() {
    // The roll runs from 0 to 100. A stored value of 10 adds 5 points of chance, and 10 in
    // bld_critDmg raises the factor from 1.5 to 1.65. Both count only for an attacking hero.
    const float trainedChance = attackingHero_ ? FileBasedPrefs::GetInt("bld_critChance") * 0.5f : 0;
    critical_ = Random::Range(0.f, 100.f) < trainedChance + hit_.critical;
    if (critical_) damage_ *= kCriticalFactor + (attackingHero_ ? FileBasedPrefs::GetInt("bld_critDmg") * 0.015f : 0);
}

void HitFormula::ApplyFinalDefences() {
    // Neither defence here asks whether the hit ignores defence. Active plating takes the whole
    // blow and is invoked in return.
    if (victim_.maxDefence) damage_ *= kMaxDefenceFactor;
    const Ref<AI_Tag> plating = brain_ ? brain_->TryGetAiComponent(AIInvokable::DESTROYABLE_ARMOR) : nullptr;
    if (plating && plating->IsActive()) {
        damage_ = 0;
        plating->Invoke();
    }
}

// Now and then a player survives a blow that should have killed.
void HitFormula::GrantLastStand() {
    if (!player_ || Time::Now() <= victim_.nextAliveMiracle) return;
    const bool warrior = hero_ && hero_->charClass == CharacterClasses::WARRIOR;
    // A deadly blow is cut to leave 1 to 4 health: at 40 health, 55 damage becomes 36 to 39. If
    // this roll fails, or the health was 10 or less, the rarer second branch may still soften the
    // blow. Either success starts a wait of 20 or 30 seconds.
    if (victim_.HP > 10 && damage_ >= victim_.HP && Chance(warrior ? 0.7f : 0.5f)) {
        damage_ = victim_.HP - Random::Range(1.f, 4.f);
        victim_.nextAliveMiracle = Time::Now() + 20;
    } else if (victim_.HP - damage_ <= 6 && Chance(0.1f)) {
        damage_ *= Random::Range(0.3f, 0.6f);
        victim_.nextAliveMiracle = Time::Now() + 30;
    }
}

// Most scratches and most overwhelming blows are pulled back into a range that a player can feel and survive.
void HitFormula::SpreadHeroDamage() {
    if (!hero_ || !Chance(0.8f)) return;
    const float bounded = Clamp(damage_, hero_->HP_max() * 0.01f, hero_->HP_max() * 0.85f);
    // Damage already inside the range is not touched. With 200 maximum health the lower bound is
    // 2, so a scratch of 0.5 becomes 1.6 to 2.4; the random factor keeps such hits from all
    // looking alike.
    if (bounded != damage_) damage_ = bounded * Random::Range(0.8f, 1.2f);
}

}  // namespace gloam
