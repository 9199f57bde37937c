// Magic shields, and blocks with what each of the warrior's variants adds to them.
#include "game/actors/actor_rules.h"
#include "game/actors/character.h"
#include "game/actors/hit_formula.h"
#include "game/actors/mob.h"
#include "game/ai/bosses/boss_ai.h"
#include "game/combat/arrow_controller.h"
#include "game/combat/buff.h"
#include "game/combat/debuff.h"
#include "game/coop/custom_network.h"

namespace gloam {
namespace {

// A monster behind its magic shield takes under a third of the hit: 50 damage becomes 15.
constexpr float kMonsterShieldFactor = 0.3f;
constexpr float kFrontalAngle = 60;
constexpr float kHardeningPercentPerHit = 3;
constexpr float kBrokenGuardSeconds = 4;
constexpr float kSteadyStamina = 2;

// Each level of a block variant takes another hundredth off what gets through.
float PassingShare(float untrained, int level) {
    // At level 5 an untrained share of 0.15 falls to 0.10. From level 15 on it would turn negative
    // without the clamp, and the hit with it.
    return Clamp01(untrained - 0.01f * level);
}

// A peer's copy of a projectile may be lodged in the victim already, so the template is the better source.
Ref<SceneObject> KindOf(const ArrowController& projectile) {
    const std::string& path = projectile.Owner()->TemplatePath();
    return path.empty() ? projectile.Owner() : Content::Template(path);
}

}  // namespace

void HitFormula::ApplyMagicShields() {
    if (!body_ || !body_->IsMagicShieldUp()) return;
    // The wizard's shield works only on hits that can be defended. A hero of another class matches
    // neither branch, so a raised shield changes nothing for them.
    if (hero_ && hero_->charClass == CharacterClasses::WIZARD && defended_ && !ignoreShield_) {
        // Stamina pays for the full hit, so it must be charged before the next line lowers
        // damage_. With wizSpec3 at 5, a hit of 40 costs 40 * 1.1 = 44 stamina and lets through 40
        // - 40 * 0.65 = 14. The cap of 1 keeps high levels from absorbing more than the hit.
        hero_->SetST_cur(hero_->ST - damage_ * (1.2f - 0.02f * hero_->wizSpec3));
        damage_ -= damage_ * std::min(0.15f + 0.1f * hero_->wizSpec3, 1.f);
        if (hero_->ST <= 0) body_->DropMagicShield();
    } else if (mob_) {
        damage_ *= kMonsterShieldFactor;
        if (const auto boss = body_.As<BossAI>()) boss->SetDamageShield(hit_.strAttack ? 2 : 1);
    }
}

void HitFormula::ApplyBlock() {
    if (ignoreShield_ || !victim_.IsGuarding()) return;
    const bool plainBlock = body_->warriorSkill_Special == WarriorSkillsSpecial::spec1_block;
    // The cost is taken from the damage before the block reduces it. A hit of 20 costs 30 stamina
    // with spec1_block and 20 with the other variants.
    victim_.SetST_cur(victim_.ST - damage_ * (plainBlock ? 1.5f : 1));
    // Running out of stamina lowers the guard, but the steps below still run for this hit.
    if (victim_.ST <= 0) body_->Block(false);

    const bool warrior = hero_ && hero_->charClass == CharacterClasses::WARRIOR;
    // A hit that ignores defence passes the shield whole.
    if (defended_) {
        const float passing = warrior ? hero_->BlockDefence() : victim_.blockMod;
        // The attacker's eff_ignoreShield is a percentage that moves the passing share towards 1.
        // With a share of 0.4 and 25 percent, 0.4 + 0.6 * 0.25 = 0.55 of the damage gets through.
        damage_ *= Lerp(passing, 1, attackingHero_ ? attackingHero_->eff_ignoreShield / 100.f : 0);
    }
    if (warrior) ApplyWarriorBlock();
    if (hit_.strAttack) TestGuard();
}

void HitFormula::ApplyWarriorBlock() {
    switch (body_->warriorSkill_Special) {
        case WarriorSkillsSpecial::spec1_block: BlockAndMirror(); break;
        case WarriorSkillsSpecial::spec2_getPain: BlockAndHarden(); break;
        default: BlockAndStunUndead();
    }
    // The returned projectile carries half of what the variant let through, measured before the
    // frontal halving below. If 10 is left, it flies back with 5, and a victim who faces the
    // source also takes 5.
    if (hit_.arrowSource && hero_->eff_arrow_mirror >= 1) {
        ReturnProjectile(KindOf(*hit_.arrowSource), damage_ / 2, body_);
    }
    if (angle_ < kFrontalAngle) damage_ *= 0.5f;
}

void HitFormula::BlockAndMirror() {
    if (hero_->BuffsContainsType(BuffTypes::DamageMirror)) {
        // Measured before the variant takes its share off. With warSpec1 at 5, a hit of 20 returns
        // 20 * 0.35 = 7, while the warrior keeps only 20 * 0.10 = 2.
        const float returned = damage_ * (0.25f + 0.02f * hero_->warSpec1);
        if (hit_.arrowSource) {
            ReturnProjectile(KindOf(*hit_.arrowSource), returned, body_);
        } else if (attacker_) {
            attacker_->_creature->SetDamage({.dmg = returned, .critical = 0, .source = body_});
        }
    }
    damage_ *= PassingShare(0.15f, hero_->warSpec1);
}

void HitFormula::BlockAndHarden() {
    // Hardening stops once damageMod reaches a limit that grows with warSpec2, 0.35 at level 5.
    // NetConfirm keeps the other peers from adding the buff as well.
    if (body_->shield_DamageMod && hero_->NetConfirm() && hero_->damageMod < 0.25f + 0.02f * hero_->warSpec2) {
        const Shared<Buff> held = hero_->BuffsGet(BuffTypes::DamageModMulti);
        // The value is written to a copy, because changing shield_DamageMod itself would alter the
        // pattern for later blocks. A held value of 6 becomes 9.
        const Shared<Buff> fury = body_->shield_DamageMod->Copy();
        fury->value = (held ? held->value : 0) + kHardeningPercentPerHit;
        hero_->AddEffect(fury);
    }
    if (attacker_ && hero_->BuffsContainsType(BuffTypes::PushOnEnemyAttack)) attacker_->PushMe(50);
    damage_ *= PassingShare(0.25f, hero_->warSpec2);
}

void HitFormula::BlockAndStunUndead() {
    const bool undead = attacker_.As<AIController>() && attackingMob_ && attackingMob_->mobClass == MobClassess::undead;
    if (undead && hero_->BuffsContainsType(BuffTypes::UndeadStunOnAttack)) {
        // Only the stun is left to chance; the tenfold cut below applies to each such hit. With
        // warSpec3 at 5, a hit of 40 falls to 4 and then to 4 * 0.30 = 1.2.
        if (Chance(0.25f + 0.01f * hero_->warSpec3)) attackingMob_->AddEffect(hero_->stuning);
        damage_ *= 0.1f;
    }
    damage_ *= PassingShare(0.35f, hero_->warSpec3);
}

// A strength attack may break the block.
void HitFormula::TestGuard() {
    // A hero with at least 2 stamina holds the guard without a random draw. Other creatures are
    // tested whatever their stamina, at 35 percent against a tired hero's 8.
    if (hero_ && hero_->ST >= kSteadyStamina) return;
    if (!Chance(hero_ ? 0.08f : 0.35f)) return;
    body_->Block(false);
    if (brain_) brain_->shieldCD = Time::Now() + kBrokenGuardSeconds;
    victim_.AddEffect(victim_.stuning);
}

// Every peer works out the hit, but only the victim's owner answers it.
void HitFormula::ReturnProjectile(Ref<SceneObject> kind, float damage, const HitSource& shooter) {
    if (!victim_.NetConfirm()) return;
    const ArrowController& incoming = *hit_.arrowSource;
    // Only the shooter's peer has launched it; elsewhere its heading is all that is known.
    const Vec2 back = -(incoming.inited ? incoming.dir : incoming.Owner()->Right());
    const Ref<SceneObject> answer = CustomNetwork::Instantiate(kind, victim_.Position(), back.Angle());
    // Without Init the spawned projectile would have no heading, damage or faction from this hit,
    // so an object that lacks the component is left as it is.
    if (const auto arrow = answer ? answer->GetComponent<ArrowController>() : nullptr)
        arrow->Init({.direction = back, .parent = victim_.faction, .dmg = damage, .source = shooter});
}

}  // namespace gloam
