// The buffs that only a hero can use.
#include "game/actors/actor_rules.h"
#include "game/actors/effect_rules.h"
#include "game/actors/hero_dial.h"
#include "game/actors/mob.h"
#include "game/ai/ai_controller.h"
#include "game/base/so_skill.h"
#include "game/combat/buff.h"
#include "game/coop/custom_network.h"
#include "game/core/game_manager.h"
#include "game/player/player_controller.h"
#include "game/player/player_input_manager.h"
#include "game/saving/saving_object.h"

namespace gloam::effect_rules {
namespace {

using Kind = BuffTypes;

// A reach total that falls below this when a range buff ends counts as zero.
constexpr float kLeastReachBonus = 0.1f;
constexpr int kSummonPlacingTries = 12;
constexpr float kSummonRadius = 0.6f;
constexpr float kSummonLevelsPerAttribute = 1.5f;

// One line of the table: a buff adds value * perValue + fixed to the dial. With perValue 0.01 a
// value of 15 adds 0.15. With perValue 0 and fixed 1 every buff adds exactly 1 whatever its value,
// so the field counts the buffs in force.
struct Row {
    Kind kind;
    HeroDial dial;
    float perValue = 1;
    float fixed = 0;
};

// ShiftHero walks the whole table and does not stop at the first match, so a kind may own several
// rows, as WeaponEff_Range does.
constexpr Row kRows[] = {
    {Kind::WeaponEff_IgnoreShield, {&Character::eff_ignoreShield}},
    {Kind::WeaponEff_Devouring, {&Character::eff_devouring}},
    {Kind::WeaponEff_Murderer, {&Character::eff_murderer}},
    {Kind::WeaponEff_Paralysis, {&Character::eff_paralysis}},
    {Kind::WeaponEff_Range, {&Character::rangeMod}, 0.01f},
    {Kind::WeaponEff_Range, {&Character::attackDistanceMod}, 0.01f},
    {Kind::WeaponEff_Bum, {&Character::eff_bum}, 0, 1},
    {Kind::ItemEff_ArrowsMirror, {&Character::eff_arrow_mirror}, 0, 1},
    {Kind::ItemEff_Bloodsucker, {&Character::eff_bloodsucker}, 0, 1},
    {Kind::WeaponEff_Duel, {&Character::armorMod}},
    {Kind::WeaponEff_AddDamageValue, {&Character::damageMod_Value}},
    {Kind::ItemEff_DamageMod, {&Character::damageMod_Value}},
    {Kind::ItemEff_SpeedMod_OutOfBattle, {&Character::eff_speedOutOfBattle}},
    {Kind::ItemEff_SpeedMod_InBattle, {&Character::eff_speedInBattle}},
    {Kind::ItemEff_ArrowsDefence, {&Character::eff_arrow_protection}},
    {Kind::ItemEff_DefencePersent, {&Character::damageResist}},
    {Kind::ItemEff_DamagePersent, {&Character::damageMod}, 0.01f},
    {Kind::ArmorUnq_GhostDefence, {&Character::armor_defGhost}},
    {Kind::CritChance, {&Character::critChanceMod}},
    {Kind::FullHp_MpReg, {&Character::mpRegIfFullHP}},
    {Kind::MoveSpeed, {&Character::moveSpeedMod}},
    {Kind::DebuffTimerReduce, {&Character::debuffTimerReduce}},
    {Kind::LessMpOnLowHP, {&Character::lessMpOnLowHp}},
    {Kind::HealthItemsEffs, {&Character::healthEffectsMod}},
};

// Without a buff the class's own skill comes back.
void LendSkill(Character& hero, Shared<SO_Skill>& slot, CharacterStats& stat, const Buff* buff) {
    // A buff whose customSO is no SO_Skill leaves the slot and its stat as they were; only a
    // missing buff clears them.
    if (!buff || buff->customSO.As<SO_Skill>()) {
        slot = buff ? buff->customSO.As<SO_Skill>() : nullptr;
        stat = buff ? buff->targetStat : CharacterStats::_null;
    }
    if (hero.PIM()) hero.PIM()->UpdateSkillsIcons();
}

// The kinds that set something rather than add to it; `active` is the buff that now decides, if any does.
void Install(Character& hero, Kind kind, const Buff* active) {
    // The player is dereferenced before the kind is looked at, so the hero must have one even for
    // kinds that install nothing.
    PlayerController& player = *hero.Player();
    switch (kind) {
        case Kind::CustomSkill_Spd: return LendSkill(hero, player.customSkill_Spd, player.customSkill_Spd_stat, active);
        case Kind::CustomSkill_Str: return LendSkill(hero, player.customSkill_Str, player.customSkill_Str_stat, active);
        case Kind::CustomSkill_Spec:
            // Stealth ends before the special skill is swapped, both when the buff arrives and
            // when it goes.
            if (player.stealth) player.AlphaOff();
            return LendSkill(hero, player.customSkill_Spec, player.customSkill_Spec_stat, active);
        case Kind::CustomDash_Shadow_Long:
            hero.rollType = active ? Character::customRollTypes::cloak_shadow : Character::customRollTypes::_default;
            hero.rollCustomParticle = active ? active->OnUseGo : nullptr;
            return;
        default: return;
    }
}

// Tries up to 12 random points within 0.6 of the hero and takes the first with no obstacle in
// between. If all fail, the summon appears on the hero's own position, so there is a result in
// every case.
Vec2 SummoningPoint(const Character& hero) {
    for (int attempt = 0; attempt < kSummonPlacingTries; ++attempt) {
        const Vec2 point = hero.Position2D() + Random::InsideUnitCircle() * kSummonRadius;
        if (!hero.ctrl->ObstacleToTarget(point, true)) return point;
    }
    return hero.Position2D();
}

// The level has to be set first, because health, damage and armor are all derived from it. With
// normalLvl 2 and attribute 5 the level is 2 + floor(7.5) = 9, so health grows by 40.5%, damage by
// 36% and armor by 9. Damage and armor are changed in place, so a second call would stack.
void TrainSummon(Mob& summon, int attribute) {
    summon.autoSetLvl = false;
    summon.useLevelBonuses = false;
    summon.lvl = summon.normalLvl + FloorToInt(attribute * kSummonLevelsPerAttribute);
    summon.hpMax = summon.HP_max() * (1 + 0.045f * summon.lvl);
    summon.attackDamage *= 1 + 0.04f * summon.lvl;
    summon.Armor += summon.lvl;
    summon.StripOfRewards();
}

}  // namespace

// Applies a buff with sign 1 and takes it off with sign -1. Both ways run through the same rows,
// so a removal must get the same value that was added, or the hero keeps the difference.
void ShiftHero(Character& hero, const Buff& buff, int sign) {
    for (const Row& row : kRows) {
        if (row.kind == buff.buffType) row.dial.Add(hero, sign * (buff.value * row.perValue + row.fixed));
    }
    // Adding and subtracting hundredths in floating point may not come back to exactly zero, so a
    // tiny remainder is wiped here.
    if (buff.buffType == Kind::WeaponEff_Range && sign < 0) {
        if (hero.rangeMod < kLeastReachBonus) hero.rangeMod = 0;
        if (hero.attackDistanceMod < kLeastReachBonus) hero.attackDistanceMod = 0;
    }
    if (buff.buffType == Kind::ChangeDamageForWeaponType) {
        // Truncation drops the fraction whatever the sign: 7.8 adds 7 and later takes 7 away. A
        // weapon type without a bonus field changes nothing.
        if (const auto bonus = Character::WeaponTypeBonus(buff.targetWeaponType))
            hero.*bonus += sign * TruncateToInt(buff.value);
    }
    // On removal the hero is asked for a buff of the same kind; if there is none, Install gets
    // null and puts the defaults back.
    Install(hero, buff.buffType, sign > 0 ? &buff : hero.BuffsGet(buff.buffType).Get());
}

void OpenPortal(Character& hero, const Buff& buff) {
    if (!buff.OnUseGo) return;
    const Vec2 point = GameManager::GetPositionAround(hero.Position2D(), 1, 1.5f, 0);
    // The angle comes from the vector that runs from the portal to the hero, so the portal is
    // turned towards him.
    CustomNetwork::Instantiate(buff.OnUseGo, point, (hero.Position2D() - point).Angle());
}

void Summon(Character& hero, const Buff& buff) {
    if (!buff.OnUseGo) return;
    const Vec2 point = SummoningPoint(hero);
    const Ref<SceneObject> object = CustomNetwork::Instantiate(buff.OnUseGo, point, Random::Range(0, 360));
    Destroy(object->GetComponent<SavingObject>());

    const Ref<Mob> summon = object->GetComponent<Mob>();
    // TrainSummon follows the initialization, so its level, health and damage are the last ones
    // written here.
    summon->InitializeSpawnedMob(buff.time);
    TrainSummon(*summon, hero.Attribute(buff.targetStat));
    const Ref<AIController> brain = object->GetComponent<AIController>();
    brain->Add(AIExtraBehavior::IMMORTAL);
    // DismissSummons recognizes its targets by this mark; pets without it are left alone.
    brain->isSummoned = true;

    summon->faction = hero.faction;
    if (hero.faction != c::Factions::Human) return;
    hero.Player()->AddPet(object, false, true);
    object->SetLayer(Layers::ByName("Pets"));
}

void DismissSummons(Character& hero) {
    // The loop walks a copy of the list, so a pet that leaves Pets while it is being dismissed
    // cannot upset the iteration.
    for (const Ref<SceneObject>& pet : std::vector(hero.ctrl->Pets)) {
        const Ref<AIController> brain = pet && pet->ActiveInHierarchy() ? pet->GetComponent<AIController>() : nullptr;
        if (!brain || !brain->isSummoned) continue;
        const Ref<Mob> summon = pet->GetComponent<Mob>();
        summon->StopAllRoutines();
        // Twice the maximum health, with shields and defence ignored and no critical chance, is
        // meant to outweigh whatever health the summon has left.
        summon->Dismiss({.dmg = summon->hpMax * 2,
                         .critical = 0,
                         .notPlayerDamage = true,
                         .ignoreShield = true,
                         .ignoreDefencePersent = kIgnoreAllDefence});
    }
}

}  // namespace gloam::effect_rules
