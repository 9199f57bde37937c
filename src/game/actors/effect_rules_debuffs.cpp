// Lasting debuffs. A creature holds at most one of a kind.
#include "game/actors/actor_rules.h"
#include "game/actors/controller.h"
#include "game/actors/effect_rules.h"
#include "game/actors/feedback.h"
#include "game/actors/mob.h"
#include "game/combat/debuff.h"
#include "game/core/prefabs_container_manager.h"
#include "platform/animation/animator.h"
#include "platform/render/sprite_renderer.h"

namespace gloam::effect_rules {
namespace {

using Kind = DebuffTypes;

constexpr Color kPoisonTint = Color::FromBytes(175, 255, 0);
constexpr Color kBleedingTint = Color::FromBytes(225, 120, 120);
// Both are factors on the normal pace of 1, so stone leaves 15 percent of the speed and frost 65.
constexpr float kStoneSpeed = 0.15f;
constexpr float kFrostSpeed = 0.65f;
// Apply takes this amount and Release gives it back, so both must use the same constant.
constexpr float kSealedMana = 12;
// A share of the maximum health: a creature with 200 gets an opening hit of 10.
constexpr float kOpeningWoundShare = 0.05f;
// The aura marks are shown for this long, whatever the debuff's own time.
constexpr float kAuraMarkSeconds = 6;

void SetStunned(Creature& creature, bool stunned) {
    Controller& controller = *creature.ctrl;
    // Without this the creature would go on sliding with the speed it had. Static bodies are
    // passed over.
    if (stunned && controller.rigid && !controller.rigid->IsStatic()) controller.rigid->SetVelocity({});
    controller.Staing(stunned ? 0 : 1);
    if (controller.anim) controller.anim->SetBool("stun", stunned);
    feedback::Show(creature.stuningParticles, stunned);
}

// The speed is set before the material is looked at, so a creature without a DamagedMaterial is
// slowed all the same.
void SetPetrified(Creature& creature, bool petrified) {
    creature.ctrl->speed_modSlowly = petrified ? kStoneSpeed : 1;
    // Without a normal material the body goes back to having none.
    if (!creature.DamagedMaterial) return;
    for (const Ref<SpriteRenderer>& sprite : creature.customBodySprites) {
        if (sprite) sprite->material = petrified ? creature.DamagedMaterial : creature.NormalMaterial;
    }
}

// Movement and animation slow down together, so the steps match the ground covered. The end of an
// effect must pass the same attacksToo as its start, or the attack speed would stay changed: frost
// passes false, SlowlySpeedAndAttack true.
void SetPace(Controller& controller, float pace, bool attacksToo) {
    controller.speed_modSlowly = pace;
    controller.animSpeed = pace;
    if (!controller.anim) return;
    controller.anim->SetFloat("animSpeed", pace);
    if (attacksToo) controller.anim->SetFloat("speedAttack", pace);
}

// Poison and bleeding share one sum, which is why this adds instead of setting. TickDamageOverTime
// deals the sum once a second, and the flag picks the poison's particles and sound.
void Poison(Creature& creature, float damage) {
    creature.debuffDamage += damage;
    creature.debuffDamage_isPoison = true;
    creature.TintBody(kPoisonTint);
    creature.AttachLoopParticle(Registry().loop_dmg_poison);
}

// The wound hurts at once and then goes on bleeding by the debuff's value. The opening hit follows
// the maximum health and not that value.
void OpenWound(Creature& creature, float damage) {
    creature.SetDamage({.dmg = creature.HP_max() * kOpeningWoundShare, .source = Registry().eff_d_damageBleeding});
    creature.debuffDamage += damage;
    creature.TintBody(kBleedingTint);
}

void Freeze(Creature& creature) {
    SetPace(*creature.ctrl, kFrostSpeed, false);
    creature.TintBody(colors::kCyan);
    creature.AttachLoopParticle(Registry().loop_dmg_ice);
}

// The two kinds have different limits. The first passes over mobs above `upper` but takes
// creatures that are no mobs; the second needs a mob of at most `elite` that loses no health by
// hpDamagePerSecond. A refused creature keeps its flag and its hpDamagePerSecond_temp unchanged.
void MarkForRaising(Creature& creature, const Debuff& debuff) {
    const Ref<Mob> mob = creature.AsMob();
    if (debuff.debuffType == Kind::NecroRessurection) {
        if (mob && mob->mobPriority > MobPriority::upper) return;
        creature.necroRessurection = true;
    } else {
        if (!mob || mob->mobPriority > MobPriority::elite || creature.hpDamagePerSecond != 0) return;
        creature.monsterRessurection = true;
    }
    creature.hpDamagePerSecond_temp = debuff.value;
}

void MirrorDamage(Creature& creature, float melee, float arrows) {
    // Heroes and other creatures that are no mobs never get these shares, neither at the start nor
    // at the end.
    if (!creature.AsMob()) return;
    creature.mirrorDamageMod = melee;
    creature.mirrorDamageArrows = arrows;
}

void ClearLooks(Creature& creature) {
    creature.RestoreBodyTint();
    creature.HideLoopParticle();
}

// The kinds that end the same way whether they are undone or reset.
void Release(Creature& creature, Kind kind) {
    switch (kind) {
        case Kind::Slowly: creature.ctrl->speed_modSlowly = 1; break;
        case Kind::Stun: SetStunned(creature, false); break;
        case Kind::HunterSign:
            // Apply overwrote this field, so there is no old value to return to. It is rebuilt
            // from the buffs held now, and so is the damage modifier.
            creature.hpReg_mod = HeldShare(creature, &Creature::hpReg_mod);
            creature.debuffGetDamageMod = HeldShare(creature, &Creature::debuffGetDamageMod);
            break;
        case Kind::Pertification: SetPetrified(creature, false); break;
        case Kind::NecroLife:
            creature.necroLife = false;
            creature.necrBloodHpRes = 0;
            break;
        case Kind::NecroRessurection:
        case Kind::MonsterRessurection:
            (kind == Kind::NecroRessurection ? creature.necroRessurection : creature.monsterRessurection) = false;
            creature.hpDamagePerSecond_temp = 0;
            break;
        case Kind::MP_Seal: creature.mpMod += kSealedMana; break;
        case Kind::CantRegen: creature.canRegen = true; break;
        case Kind::TerrorDebuff: creature.reduceDefenceOnHitPersent = 0; break;
        case Kind::Frost:
            // Attack speed is not touched, as Freeze did not change it either.
            SetPace(*creature.ctrl, 1, false);
            ClearLooks(creature);
            break;
        case Kind::MonsterMirrorPlayer:
            MirrorDamage(creature, 0, 0);
            Destroy(creature.tempParticleChild);
            break;
        case Kind::SlowlySpeedAndAttack: SetPace(*creature.ctrl, 1, true); break;
        default: break;
    }
}

}  // namespace

// Plain values are set rather than added where only one debuff can own the field. Damage, mana,
// defence and the stench's slowing are added or subtracted, since other effects share those
// fields.
void Apply(Creature& creature, const Debuff& debuff) {
    switch (debuff.debuffType) {
        case Kind::Poison: Poison(creature, debuff.value); break;
        case Kind::Slowly:
            creature.ctrl->speed_modSlowly = debuff.value;
            feedback::AttachFor(debuff.time, debuff.OnUseGo, creature.Owner());
            break;
        case Kind::Stun: SetStunned(creature, true); break;
        case Kind::HunterSign:
            // FixedUpdateTick adds hpReg_mod to HP_reg(), so at a rate of 3 this makes 3 - 3 = 0
            // and regeneration stops. The rate is the one at this moment; a later change of
            // HP_reg() shows through.
            creature.hpReg_mod = -creature.HP_reg();
            creature.debuffGetDamageMod += debuff.value;
            break;
        case Kind::Pertification: SetPetrified(creature, true); break;
        case Kind::NecroLife:
            creature.necroLife = true;
            creature.necrBloodHpRes = debuff.value;
            break;
        case Kind::NecroRessurection:
        case Kind::MonsterRessurection: MarkForRaising(creature, debuff); break;
        case Kind::MP_Seal: creature.mpMod -= kSealedMana; break;
        case Kind::Bleeding: OpenWound(creature, debuff.value); break;
        case Kind::CantRegen: creature.canRegen = false; break;
        // The value is a percentage: 20 takes 0.2 from both speed and defence, so a pace of 1
        // becomes 0.8.
        case Kind::ZombieStenchDebuff:
            creature.ctrl->speed_modSlowly -= debuff.value / 100;
            creature.defenceMod -= debuff.value / 100;
            feedback::AttachFor(kAuraMarkSeconds, debuff.OnUseGo, creature.Owner());
            break;
        case Kind::TerrorDebuff:
            creature.reduceDefenceOnHitPersent = debuff.value / 100;
            feedback::AttachFor(kAuraMarkSeconds, debuff.OnUseGo, creature.Owner());
            break;
        case Kind::Frost: Freeze(creature); break;
        case Kind::MonsterMirrorPlayer:
            MirrorDamage(creature, 0.3f, 0.1f);
            if (creature.AsMob()) creature.AttachLoopParticle(debuff.OnUseGo);
            break;
        // Here the value is the new pace itself, so 0.5 means half speed for steps, animation and
        // attacks.
        case Kind::SlowlySpeedAndAttack: SetPace(*creature.ctrl, debuff.value, true); break;
        default: break;
    }
}

// Poison, bleeding and the stench take back just their own part, because other effects may share
// the fields. All other kinds end as in Reset.
void Undo(Creature& creature, const Debuff& debuff) {
    switch (debuff.debuffType) {
        case Kind::Poison:
            creature.debuffDamage_isPoison = false;
            creature.HideLoopParticle();
            [[fallthrough]];
        case Kind::Bleeding: {
            // Rounding must not leave a trace that would tick for ever.
            const bool another = creature.BuffsContainsType(Kind::Poison) || creature.BuffsContainsType(Kind::Bleeding);
            // Poison of 3 and bleeding of 2 make 5, and the end of the poison leaves 2. With
            // neither left the sum is set to exactly 0, which AddPoison needs before it lets the
            // gauge fill again.
            creature.debuffDamage = another ? std::max(creature.debuffDamage - debuff.value, 0.f) : 0;
            creature.RestoreBodyTint();
            break;
        }
        case Kind::ZombieStenchDebuff:
            // Another slowing effect may have set the speed back already.
            creature.ctrl->speed_modSlowly = std::min(creature.ctrl->speed_modSlowly + debuff.value / 100, 1.f);
            creature.defenceMod += debuff.value / 100;
            break;
        default: Release(creature, debuff.debuffType);
    }
}

// A removal by kind has no single debuff to subtract, so shared fields are zeroed or rebuilt from
// the held buffs.
void Reset(Creature& creature, DebuffTypes kind) {
    // Release and the stench case below use the controller without a test, so it is fetched first
    // if it is not set yet.
    if (!creature.ctrl) creature.ctrl = creature.GetComponent<Controller>();
    switch (kind) {
        case Kind::Poison:
        // As both kinds share the sum, resetting either one ends the damage of both.
        case Kind::Bleeding:
            creature.debuffDamage = 0;
            ClearLooks(creature);
            break;
        case Kind::ZombieStenchDebuff:
            creature.ctrl->speed_modSlowly = 1;
            // The defence that held buffs give, such as that of Rage, survives the reset.
            creature.defenceMod = HeldShare(creature, &Creature::defenceMod);
            break;
        case Kind::Stun:
            // Only a stun is lifted; an animation that holds the creature goes on doing so.
            if (creature.BuffsContainsType(kind)) Release(creature, kind);
            break;
        default: Release(creature, kind);
    }
}

}  // namespace gloam::effect_rules
