// What the enchantments of the attacker's weapon and of the victim's armour do to a hit.
#include "game/actors/actor_rules.h"
#include "game/actors/character.h"
#include "game/actors/controller.h"
#include "game/actors/feedback.h"
#include "game/actors/hit_formula.h"
#include "game/actors/mob.h"
#include "game/combat/debuff.h"
#include "game/core/prefabs_container_manager.h"
#include "game/items/item_effect.h"

namespace gloam {
namespace {

constexpr float kIgniteChance = 0.15f;
constexpr int kBurnTicks = 4;
constexpr float kFrostChance = 0.15f;
constexpr float kStunChance = 0.02f;
constexpr float kReaperHealthPercent = 15;
constexpr float kReaperChance = 0.3f;
constexpr float kPiercedArmorShare = 0.8f;
constexpr float kBaneFactor = 1.25f;

constexpr float kMirrorShare = 0.15f;
constexpr float kStoneForceChance = 0.05f;
constexpr float kWardFactor = 0.8f;

// Empty for armour effects that protect against no particular class, which lets the caller skip
// them with one test.
std::optional<MobClassess> WardedClass(ArmorEffect kind) {
    switch (kind) {
        case ArmorEffect::defence_undead: return MobClassess::undead;
        case ArmorEffect::defence_demons: return MobClassess::demon;
        case ArmorEffect::defence_animals: return MobClassess::animal;
        case ArmorEffect::defence_humanoid: return MobClassess::humanoid;
        default: return {};
    }
}

}  // namespace

// Effects that only touch the victim return early, and the plain damage bonuses fall through to
// the default, where a factor of 1 means no change. Each call reads damage_ as earlier
// enchantments left it, so their order can change the result.
void HitFormula::ApplyEnchantment(const ItemEffectWeapon& enchantment) {
    switch (enchantment.effect) {
        // The burn is based on half of the current damage and may not start at all, as the
        // victim's method makes its own draw.
        case WeaponEffects::damageFire: return victim_.WeaponEffect_FireDamage(damage_ * 0.5f, kBurnTicks);
        case WeaponEffects::damagePoison: return victim_.WeaponEffect_PoisonDamage(damage_);
        case WeaponEffects::frostChance: return Freeze(enchantment);
        case WeaponEffects::stunningChance:
            if (Chance(kStunChance)) victim_.AddEffect(victim_.stuning);
            return;
        case WeaponEffects::reaper:
            // The health test comes first, so a victim above 15 percent costs no random draw.
            if (victim_.HP_persent() > kReaperHealthPercent || !Chance(kReaperChance)) return;
            // The damage becomes exactly the health that is left. ignoreShield_ then makes
            // ApplyBlock return at once and keeps a wizard's magic shield from absorbing the blow.
            damage_ = victim_.HP;
            ignoreShield_ = true;
            return;
        // Lowers the armour and not the damage: 50 armour counts as 40.
        case WeaponEffects::IgnoreArmor: armor_ *= kPiercedArmorShare; return;
        default: damage_ *= EnchantmentFactor(enchantment);
    }
}

float HitFormula::EnchantmentFactor(const ItemEffectWeapon& enchantment) const {
    const auto when = [](bool applies, float factor) { return applies ? factor : 1; };
    // Two ranks share each bonus, and either one is enough.
    const auto ranks = [this](MobPriority a, MobPriority b) {
        return victim_.IsMobOfRank(a) || victim_.IsMobOfRank(b);
    };
    switch (enchantment.effect) {
        case WeaponEffects::damageMod_Undead: return when(victim_.IsMobOfClass(MobClassess::undead), kBaneFactor);
        case WeaponEffects::damageMod_Demons: return when(victim_.IsMobOfClass(MobClassess::demon), kBaneFactor);
        case WeaponEffects::damageMod_Animals: return when(victim_.IsMobOfClass(MobClassess::animal), kBaneFactor);
        case WeaponEffects::bossKilling: return when(ranks(MobPriority::boss, MobPriority::miniBoss), 1.2f);
        case WeaponEffects::hunter: return when(ranks(MobPriority::upper, MobPriority::elite), 1.15f);
        // Needs completely full health, so a victim that has lost even a little gets no bonus
        // damage.
        case WeaponEffects::firstPunch: return when(victim_.HP_persent() == 100, 1.5f);
        // The hero must be of a strictly lower level than the victim; equal levels give nothing.
        // Without an attacking hero the test fails before lvl is read.
        case WeaponEffects::giantSlayer: return when(attackingHero_ && attackingHero_->lvl < victim_.lvl, 1.2f);
        case WeaponEffects::DamageSummons: return when(victim_.isSummoned, 1.3f);
        case WeaponEffects::FullHpDmgMod: return when(attackingHero_ && attackingHero_->HP_persent() == 100, 1.15f);
        default: return 1;
    }
}

void HitFormula::Freeze(const ItemEffectWeapon& enchantment) {
    const Shared<Debuff>& frost = enchantment.effectDebuff;
    // The draw comes first, so it is made even when there is no debuff to give or the victim
    // already has one of its type. Moving it would change the sequence of random numbers. A victim
    // already frosted is not frosted anew.
    if (!Chance(kFrostChance) || !frost || victim_.BuffsContainsType(frost->debuffType)) return;
    victim_.AddEffect(frost);
    feedback::SpawnFor(1, Registry().particles_dmg_ice, victim_.Position());
    feedback::PlayAt(Registry().sfx_dmg_ice, victim_.Position2D());
}

void Creature::WeaponEffect_FireDamage(float damage, float count) {
    if (Chance(kIgniteChance)) AddFireEffect(damage, count);
}

void Creature::WeaponEffect_PoisonDamage(float damage) {
    // Undead cannot be poisoned by weapons, and leave before a debuff is created for them.
    if (IsMobOfClass(MobClassess::undead)) return;
    if (!tempDebuff_PoisonWeapon) {
        // The creature keeps a copy of its own, so that setting the value does not touch the
        // loaded asset that others share.
        tempDebuff_PoisonWeapon = Content::Load<Debuff>("WeaponPoisonDebuff")->Copy();
        tempDebuff_PoisonWeapon->value = damage;
    }
    AddPoison(tempDebuff_PoisonWeapon);
}

bool Creature::WeaponEffects_Contains(const WeaponEffectList& effects, WeaponEffects kind) {
    // Empty entries in the list are skipped.
    return std::ranges::any_of(effects, [kind](const auto& effect) { return effect && effect->effect == kind; });
}

// Walks the wearer's enchantments in list order and changes the caller's damage in place. Wards
// multiply: two against the attacker's class turn 100 into 80 and then 64. A mirror listed before
// them returns 15, one listed after them 9.6.
void Creature::ArmorEffect_CheckEffects(const std::vector<Shared<ItemEffectArmor>>& effects, Ref<Controller> source,
                                        float& damage) {
    const Ref<Creature> attacker = source ? source->_creature : nullptr;
    for (const auto& enchantment : effects) {
        const ArmorEffect kind = enchantment->effect;
        // Asceticism needs no attacker, so it stands before the check that skips the rest. It
        // gives back between 0.5 and 2 stamina when the hit did damage.
        if (kind == ArmorEffect::asceticism && damage > 0) SetST_cur(ST + Random::Range(0.5f, 2.f));
        if (!attacker) continue;
        if (kind == ArmorEffect::mirror) {
            // The source is the mirror effect and not the wearer's controller, and the hit is
            // marked as not dealt by a player.
            attacker->SetDamage(
                {.dmg = damage * kMirrorShare, .notPlayerDamage = true, .source = Registry().eff_d_damageMirror});
        }
        if (kind == ArmorEffect::stoneForce && Chance(kStoneForceChance)) attacker->AddEffect(stuning);
        if (const auto warded = WardedClass(kind); warded && attacker->IsMobOfClass(*warded)) damage *= kWardFactor;
    }
}

}  // namespace gloam
