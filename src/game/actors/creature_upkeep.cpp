// What time does to a creature: regeneration, damage over time, the gauges, burning and the knock-out of an immortal
// companion.
#include "game/actors/actor_rules.h"
#include "game/actors/character.h"
#include "game/actors/feedback.h"
#include "game/actors/mob.h"
#include "game/ai/bosses/boss_ai.h"
#include "game/combat/buff.h"
#include "game/combat/debuff.h"
#include "game/core/game_manager.h"
#include "game/core/prefabs_container_manager.h"
#include "platform/animation/animator.h"
#include "platform/common/scope_exit.h"
#include "platform/common/text.h"
#include "platform/navigation/path_agent.h"

namespace gloam {
namespace {

// These two are per tick, not per second.
constexpr float kHealthPerTick = 0.016f;
// A rate of 10 at a stance factor of 1 gives 0.21 stamina in a tick.
constexpr float kStaminaPerTick = 0.021f;

// The stances are factors on the stamina gain: a positive one below 1 slows the recovery, a
// negative one turns it into a drain.
constexpr float kBlockingStance = 0.3f;
constexpr float kMagicShieldStance = -0.3f;
constexpr float kSprintingStance = -0.5f;

constexpr float kDamageOverTimeInterval = 1;
constexpr float kWoundParticleSeconds = 1;
// The share is taken from the current health, not the maximum: at 90 health the blow is about 30.
constexpr float kPetrificationShare = 0.33334f;
// A resistance of exactly 74 still lets the creature burn.
constexpr float kFireproofAbove = 74;
constexpr float kBurnInterval = 0.5f;
constexpr Color kBurningTint = Color::FromBytes(255, 100, 0);
constexpr float kKnockOutSeconds = 16;
// Over the 16 seconds of the knock-out this adds up to half of the maximum health.
constexpr float kKnockOutHealingPerSecond = 1 / 32.f;

// The first stance that matches wins, so a hero who blocks while running still recovers at 0.3.
// stReg_mod counts only outside these stances, where 1 is the normal pace.
float StanceOf(const Character& hero) {
    const Controller& controller = *hero.ctrl;
    if (controller.IsBlocking()) return kBlockingStance;
    if (controller.IsMagicShieldUp()) return kMagicShieldStance;
    if (controller.stealth || controller.run) {
        return kSprintingStance * MinusPercent(hero.GetPassiveParam(PerkKind::params_sprintPriceMP));
    }
    return hero.stReg_mod + 1;
}

void AnnounceGauge(const Creature& creature, const char* term, const std::string& shown) {
    feedback::Popup(creature.Position2D(), shown, colors::kRed, creature.AsHero() ? 1.5f : 1);
    feedback::PeerPopup(creature.Position2D(), term, colors::kRed);
}

// Hunters after somebody else keep their target. The old target is cleared before the new search
// starts.
void LookElsewhere(Ref<AIController> hunter, Ref<SceneObject> prey) {
    if (!hunter || hunter->_target != prey) return;
    hunter->_target = {};
    hunter->OverlapTargets(false);
}

}  // namespace

// The order matters: health moves first, and death is tested right after it, because SetHP_cur
// only clamps at 0. A creature that is not alive, a knocked-out companion included, gets nothing
// but stamina here, so its gauges and effects stand still.
void Creature::FixedUpdateTick() {
    if (Time::Scale() == 0) return;
    if (!alive) return SetST_cur(ST + Time::kStep);
    if (!GameManager::Instance || !initialed) return;

    const float regeneration = (HP_reg() + hpReg_mod) * kHealthPerTick;
    Regenerate(regeneration);
    if (HP <= 0) return OnDie();
    TickDamageOverTime();
    if (pert > 0) SetPertificationCur(pert - Time::kStep);
    // The health regeneration is handed on because some heroes turn a part of it into stamina
    // while at full health.
    TickStamina(regeneration);
    if (ST <= 0 && AsHero()) DropStancesWithoutStamina();
    UpdateBuffs();
}

// Three independent changes, in this order: ordinary regeneration, which a negative sum turns into
// a loss, the healing of a hollow block, and the drain. The drain ignores canRegen, while ordinary
// regeneration stops as long as hpDamagePerSecond is not 0.
void Creature::Regenerate(float regeneration) {
    if (canRegen && hpDamagePerSecond == 0 && regeneration != 0 && HP < HP_max()) {
        SetHP_cur(HP + regeneration * UnlessLifeIsScarce(1, 0.25f));
    }
    if (canRegen && AsHero() && ctrl->warriorSkill_Special == WarriorSkillsSpecial::spec3_hollowBlock &&
        ctrl->IsBlocking()) {
        // Scaled by the step, so the figures are per second: at a warSpec3 of 2 they are 0.7 and
        // 0.3.
        SetHP_cur(HP + Time::kStep * UnlessLifeIsScarce(0.5f + 0.1f * warSpec3, 0.2f + 0.05f * warSpec3));
    }
    // hpDamagePerSecond is a fraction of the maximum: 0.05 on a creature with 200 health takes 10
    // a second.
    if (hpDamagePerSecond > 0) SetHP_cur(HP - HP_max() * hpDamagePerSecond * Time::kStep);
}

// The poison gauge drains only while no debuff deals damage. Otherwise this runs in every tick,
// but nextPoison_ lets particles, sound and damage through once a second, for poison and bleeding
// alike.
void Creature::TickDamageOverTime() {
    if (!HasDebuffDamage()) {
        if (pois > 0) SetPoisonCur(pois - Time::kStep);
        return;
    }
    if (Time::Now() <= nextPoison_) return;

    const PrefabsContainerManager& registry = Registry();
    const auto particles = debuffDamage_isPoison ? registry.particles_dmg_poison : registry.particles_dmg_bleed;
    feedback::SpawnFor(kWoundParticleSeconds, particles, Position());
    feedback::PlayAt(debuffDamage_isPoison ? registry.sfx_dmg_poison : registry.sfx_dmg_bleed, Position2D());

    // Mutants, and creatures that are neither hero nor mob, receive the amount with its sign
    // turned: 4 becomes -4.
    const bool thrives = IsMobOfClass(MobClassess::mutant) || (!AsHero() && !AsMob());
    SetDamage({.dmg = debuffDamage * poisonDamageMod * (thrives ? -1 : 1),
               .notPlayerDamage = !ctrl || !ctrl->IsPlayer(),
               .source = registry.eff_d_damagePoison,
               .ignoreShield = true,
               .ignoreDefencePersent = kIgnoreAllDefence});
    nextPoison_ = Time::Now() + kDamageOverTimeInterval;
}

// A hero's stMod is worked out anew from the stance in each tick, so a value written to it
// elsewhere does not last. Other creatures keep the stMod they have.
void Creature::TickStamina(float regeneration) {
    const Ref<Character> hero = AsHero();
    if (hero) stMod = StanceOf(*hero);
    float gain = ST_reg() * kStaminaPerTick * stMod;
    // The exact comparison works because SetHP_cur clamps to this very maximum. The field is a
    // percentage: at 50, a regeneration of 0.32 adds 0.16 stamina.
    if (hero && hero->mpRegIfFullHP > 0 && HP == HP_max()) gain += regeneration * hero->mpRegIfFullHP / 100;
    if (hero && IsStanding()) gain *= PlusPercent(hero->GetPassiveParam(PerkKind::special_onStay_mpReg));
    SetST_cur(ST + gain);
}

// Blocking is left alone, as its stance factor is positive. FixedUpdateTick calls this for heroes
// only.
void Creature::DropStancesWithoutStamina() {
    if (ctrl->IsMagicShieldUp()) ctrl->DropMagicShield();
    if (ctrl->stealth) ctrl->ChangeAlpha();
}

// A removal starts the count over, so the effects before it lose this step twice.
void Creature::UpdateBuffs() {
    for (int index = 0; index < Count(buffsList); ++index) {
        // The copy of the pointer keeps the effect alive while RemoveEffect takes it out of the
        // list.
        const Shared<IEffect> effect = buffsList[index];
        if (effect->IsPermanent()) continue;
        if (effect->timeReal > 0) {
            effect->timeReal -= Time::Delta();
        } else {
            RemoveEffect(effect);
            // The loop's increment turns this into 0.
            index = -1;
        }
    }
}

// A creature that already suffers damage over time takes no more poison into its gauge, so one
// poisoning has to end before the next builds up.
void Creature::AddPoison(Shared<Debuff> poison) {
    if (IsMobOfClass(MobClassess::undead) || IsMobOfClass(MobClassess::elemental)) return;
    if (!poison || !NetConfirm() || !alive || debuffDamage != 0) return;

    // The gauge grows by the damage per unit of time: a value of 20 over a time of 5 adds 4. A
    // time of 0 or less fills it at once, which also avoids the division by zero.
    SetPoisonCur(poison->time > 0 ? pois + poison->value / poison->time : PoisonMaxFull());
    if (pois < PoisonMaxFull()) return;
    AddEffect(poison);
    // The gauge is emptied once the debuff has been handed over, so the next poisoning starts from
    // nothing.
    pois = 0;
    constexpr const char* kTerm = "Effects/Debuffs/Poison";
    if (!IsMobOfClass(MobClassess::mutant)) AnnounceGauge(*this, kTerm, text::ToUpper(Localization::Get(kTerm)));
}

// The whole value goes into the gauge, not a share by time as with poison. Nothing happens until
// the gauge is full; then the debuff, the blow and the popup come together.
void Creature::AddPetrification(Shared<Debuff> effect) {
    if (!effect || IsMobOfClass(MobClassess::elemental) || !NetConfirm() || !alive || BuffsContains(effect, true))
        return;

    SetPertificationCur(pert + effect->value);
    if (pert < PertificationMaxFull()) return;
    AddEffect(effect);
    if (HP > 1) SetDamage({.dmg = HP * kPetrificationShare, .notPlayerDamage = true, .ignoreShield = true});
    pert = 0;
    constexpr const char* kTerm = "Effects/Debuffs/PetrificationGorgon";
    AnnounceGauge(*this, kTerm, Localization::Get(kTerm));
}

// While burn_ holds, another fire is ignored: it neither adds damage nor prolongs the burning.
void Creature::AddFireEffect(float damage, float count) {
    if (IsMobOfClass(MobClassess::elemental) || IsMobOfClass(MobClassess::demon)) return;
    if (resistPercent_fireDamage > kFireproofAbove || burn_) return;
    burn_ = Start(WE_FireCoroutine(damage, count));
}

// The wait comes before the damage, so a count of 6 deals its first hit after half a second and
// its last after three. The tint and the loop particle are left alone while hpDamagePerSecond is
// at work, both at the start and at the end.
Routine Creature::WE_FireCoroutine(float damage, float count) {
    if (hpDamagePerSecond == 0) {
        TintBody(kBurningTint);
        AttachLoopParticle(Registry().loop_dmg_fire);
    }
    // This runs however the routine ends, by count, by death or by being stopped. The creature may
    // be gone by then, hence the test of the reference.
    const ScopeExit putOut([self = Ref<Creature>(this)] {
        if (!self || self->hpDamagePerSecond != 0) return;
        self->RestoreBodyTint();
        self->HideLoopParticle();
    });
    // A fallen creature burns no more: a hero's ghost would bleed, cry out and flash red at every tick.
    for (; count > 0; --count) {
        co_await Seconds(kBurnInterval);
        // Tested after the wait, since the creature may have fallen during it.
        if (!alive) break;
        SetDamage({.dmg = damage, .notPlayerDamage = true, .source = Registry().eff_d_damageFire});
        feedback::SpawnFor(kWoundParticleSeconds, Registry().particles_dmg_fire, Position());
        feedback::PlayAt(Registry().sfx_dmg_fire, Position2D());
    }
}

// It may run on another component, and so outlive this one.
Routine Creature::ImmortalCoroutine() {
    // A second call during the immortality returns at once, so it neither prolongs the time nor
    // ends it early.
    if (Immortal) co_return;
    Immortal = true;
    const ScopeExit end([self = Ref<Creature>(this)] {
        if (self) self->Immortal = false;
    });
    co_await Seconds(AsHero() ? immortalCD : immortalCD / 2);
}

// Clearing alive takes the companion out of the regeneration in FixedUpdateTick, so the controlled
// branch heals it by itself. That branch also hides it from its hunters and gives control back
// before it stands up.
Routine Creature::ImmortalPetCoroutine() {
    UseAnitdote();
    alive = false;
    lockAsTarget = false;
    feedback::Show(stuningParticles, true);
    ctrl->Staing(0);

    if (!ctrl->controlled) {
        co_await Seconds(kKnockOutSeconds);
        StandUp();
        co_return;
    }
    SetHP_cur(1);
    ctrl->ChangeControlled(false);
    LeaveEnemySights();
    for (float elapsed = 0; elapsed < kKnockOutSeconds; elapsed += Time::kStep) {
        SetHP_cur(HP + HP_max() * Time::kStep * kKnockOutHealingPerSecond);
        // Set again in each step, so a change made elsewhere during the knock-out does not last.
        ctrl->anim->SetBool("stun", true);
        ctrl->Staing(0);
        co_await PhysicsStep();
    }
    ctrl->ChangeControlled(true);
    StandUp();
}

void Creature::LeaveEnemySights() {
    if (const Ref<GameManager> manager = GameManager::Instance) {
        // The loop walks a copy, because the search for new targets could change the list.
        for (const Ref<AIController>& hunter : std::vector(manager->mobsAI)) LookElsewhere(hunter, Owner());
        if (manager->BossArena) LookElsewhere(BossAI::InstanceOnFloor, Owner());
    }
    const Ref<AIController> brain = ctrl.As<AIController>();
    if (brain && brain->_ai && brain->_ai->Enabled()) brain->_ai->ClearPath();
}

void Creature::StandUp() {
    feedback::Show(stuningParticles, false);
    alive = true;
    lockAsTarget = true;
    ctrl->anim->SetBool("stun", false);
    ctrl->Staing(1);
}

bool Creature::IsKnockedOut() const {
    return knockOut_.IsRunning();
}

// Stopping the routine skips its last lines, so the creature stays down, untargetable and out of
// control until the caller puts that right, as Revive does.
void Creature::StopPetsImmortal() {
    knockOut_.Stop();
}

// The routine is stopped first, or its next step would stun the creature again. Control and stance
// are then restored here, since the routine no longer gets to do it.
void Creature::Revive(float health) {
    StopPetsImmortal();
    ctrl->ChangeControlled(true);
    StandUp();
    SetHP_cur(health);
}

}  // namespace gloam
