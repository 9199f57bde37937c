/*
 * Passes hits on a body part to the boss and wears the part down until it breaks and staggers the
 * boss. SetDamage is the common way in, also for close shots; it calls Wear, which ends in Break
 * or in a puff of particles. OnPhysicsStep works against this by mending _curHP, and forgets the
 * counted hits once the part is whole.
 */
#include "game/ai/bosses/body_part_get_damage.h"

#include "game/actors/actor_rules.h"
#include "game/actors/creature.h"
#include "game/actors/feedback.h"
#include "game/ai/bosses/boss_ai.h"
#include "game/player/player_controller.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_clip.h"

namespace gloam {

REFLECT(BodyPartGetDamage, Component) {
    FIELDS(parentAI, getMaxDamageTrigger, minAttacks, partHP, hpReg, damageToParentPercent, particlesOnDamage,
           particlesOnStun, sfx_getCriticalDamage);
}

namespace {

constexpr float kSecondsBetweenHits = 0.15f;
constexpr float kParticleSeconds = 2;
constexpr float kBreakShakeSeconds = 0.15f;
constexpr float kBreakShake = 0.15f;
constexpr float kSqrCloseShot = 9;
constexpr float kShotRefund = 0.5f;
constexpr float kShotUncountedChance = 0.3f;

}  // namespace

void BodyPartGetDamage::OnCreate() {
    coll_ = GetComponent<Collider>();
}

void BodyPartGetDamage::OnPhysicsStep() {
    if (_curHP < partHP) {
        // With the defaults, a part at 0 needs about 10 seconds to reach 30.
        _curHP += hpReg * Time::kStep;
    } else {
        _curAttacks = 0;
    }
}

void BodyPartGetDamage::SetDamage(float damage, const HitSource& source) {
    if (!parentAI || !parentAI->Owner()->ActiveInHierarchy()) return;
    const Ref<Creature> boss = parentAI->_creature;
    // A hit within 0.15 seconds of the last accepted one is dropped whole, for the boss as well as
    // for the part.
    if (!boss || !boss->alive || Time::Now() < nextDamageTimer_) return;
    nextDamageTimer_ = Time::Now() + kSecondsBetweenHits;
    // A boss that cannot be stunned now keeps its parts unworn, yet still takes the damage below.
    if (parentAI->staing != 0 && parentAI->canBeStunned) Wear(damage, source);
    if (damageToParentPercent > 0) boss->SetDamage({.dmg = damageToParentPercent * damage, .source = source});
}

bool BodyPartGetDamage::SetDamageFromArrow(float damage, const HitSource& source, Ref<Creature>& parentCreature) {
    parentCreature = parentAI ? parentAI->_creature : nullptr;
    const Ref<Component> shooter = source.AsComponent();
    // The limit of 9 is squared, so close means within 3 units.
    if (shooter && SqrDistance(shooter->Position(), Position()) <= kSqrCloseShot) {
        SetDamage(damage, source);
        // Half is given back after the hit has been judged, so a break is decided on the full
        // damage: a shot of 10 that wears the part costs it 5 in the end.
        _curHP += damage * kShotRefund;
        if (Chance(kShotUncountedChance)) --_curAttacks;
    }
    return true;
}

void BodyPartGetDamage::Wear(float damage, const HitSource& source) {
    _curHP -= damage;
    ++_curAttacks;
    // Both conditions must hold. Leaving mending aside, hits of 20 on 30 points leave 10, -10, -30
    // and -50, and only the fourth breaks it.
    _curHP <= 0 && _curAttacks >= minAttacks ? Break(source) : Show(particlesOnDamage);
}

void BodyPartGetDamage::Break(const HitSource& source) {
    parentAI->anim->SetTrigger(getMaxDamageTrigger);
    _curAttacks = 0;
    // The part starts afresh and can be broken again.
    _curHP = partHP;
    // A player who breaks the part feels the shake alone; with any other source, all cameras
    // shake.
    if (const auto player = source.AsComponent().As<PlayerController>()) {
        feedback::Shake(player->playerID, kBreakShakeSeconds, kBreakShake);
    } else {
        feedback::ShakeAll(kBreakShakeSeconds, kBreakShake);
    }
    Show(particlesOnStun);
    feedback::PlayAt(sfx_getCriticalDamage, Position2D());
}

void BodyPartGetDamage::Show(Ref<SceneObject> particles) const {
    // Particles appear at the collider's centre, or at the part's own position if it has no
    // collider.
    feedback::SpawnFor(kParticleSeconds, particles, coll_ ? coll_->Bounds().Center() : Position2D());
}

}  // namespace gloam
