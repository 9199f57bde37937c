// How the victim, its friends and the player answer a hit.
#include "game/actors/actor_rules.h"
#include "game/actors/character.h"
#include "game/actors/feedback.h"
#include "game/actors/hit_formula.h"
#include "game/actors/mob.h"
#include "game/ai/ai_controller.h"
#include "game/combat/arrow_controller.h"
#include "game/combat/debuff.h"
#include "game/core/prefabs_container_manager.h"
#include "game/player/player_controller.h"
#include "platform/animation/animator.h"
#include "platform/replication/network.h"

namespace gloam {
namespace {

constexpr float kCallRadius = 4;
constexpr float kAnswerChance = 0.3f;
constexpr float kFireAuraRadius = 3;
constexpr float kFireAuraInterval = 0.1f;
constexpr float kFireAuraSeconds = 1.5f;
constexpr float kFireAuraPush = 1.5f;
// By rank, from normal to hero.
constexpr std::array kFlinchChances{0.65f, 0.35f, 0.14f, 0.08f};
constexpr float kHeavyBlowShare = 0.15f;

// Reads the attacker without a check, so callers must pass one that exists.
void SendBack(Ref<Controller> attacker, float damage) {
    attacker->_creature->SetDamage({.dmg = damage, .notPlayerDamage = true, .source = Registry().eff_d_damageMirror});
}

}  // namespace

void HitFormula::AlertMonsters() {
    if (!brain_) return;
    // A victim that already has a settled target calls nobody, so a long fight does not keep
    // pulling in more monsters with each hit.
    if (attacker_ && (!brain_->_target || brain_->firstTarget)) {
        for (const Ref<Collider>& collider :
             Physics::OverlapCircleAll(victim_.Position2D(), kCallRadius, brain_->targets)) {
            // Drawn for each collider found, before it is known to belong to a possible helper, so
            // the number of draws depends on what stands in the circle.
            if (!Chance(kAnswerChance)) continue;
            const Ref<AIController> helper = collider->GetComponent<AIController>();
            // Only monsters without a target of their own and with a clear way to the victim join
            // in.
            if (helper && !helper->_target && !helper->ObstacleToTarget(victim_.Position2D(), true)) {
                helper->_target = attacker_->Owner();
            }
        }
    }
    // A monster with fireEffect answers a projectile with its own arrow, at half of its own damage
    // and not of the damage it took. The empty source names no shooter.
    if (brain_->fireEffect && hit_.arrowSource && brain_->arrowGo)
        ReturnProjectile(brain_->arrowGo, victim_.Damage() / 2, {});
}

void HitFormula::GiveFeedback() {
    const bool playersOwnHit = attackingHero_ && attackingHero_->NetConfirm() && !hit_.notPlayerDamage;
    if (!player_ && !playersOwnHit) return;
    // Runs on the victim's owner only, and in a network game not for hits by a player's hero.
    if (!victim_.NetConfirm() || (attackingHero_ && Network::IsConnected())) return;

    // A light projectile that hits a monster gives no shake; one that hits a player does.
    if (hit_.strAttack || !hit_.arrowSource || player_) {
        if (attackingHero_) {
            feedback::Shake(attackingHero_->PlayerID(), 0.1f, critical_ ? 0.1f : 0.06f);
        } else {
            feedback::Impact(HapticPreset::mediumImpact, 0.3f, 0.05f);
            // player_ is set here: without an attacking hero, playersOwnHit is false, so the first
            // return has caught an empty player_.
            feedback::Shake(player_->playerID, 0.12f, critical_ ? 0.14f : 0.1f);
        }
    }
    if (hero_ && body_->stealth) body_->ChangeAlpha();
}

void HitFormula::MirrorFire() {
    if (!player_ || !hero_ || hero_->ring_mirrorFireDamage <= 0 || Time::Now() <= hero_->nextFireAura) return;
    // Set before any monster is hurt, so a hit on this hero that arises from the loop finds the
    // interval running and cannot start another aura.
    hero_->nextFireAura = Time::Now() + kFireAuraInterval;
    feedback::SpawnFor(kFireAuraSeconds, hero_->ringEff_fireAuraMirrorGo, hero_->Position());
    feedback::PlayAt(hero_->ringEff_fireAuraMirrorSound, hero_->Position2D());
    for (const Ref<Mob>& monster : hero_->NearestMobs(kFireAuraRadius)) {
        if (monster->faction == hero_->faction || body_->ObstacleToTarget(monster->Position2D(), true)) continue;
        // ring_mirrorFireDamage is a percentage, and each monster takes the full amount. At 25, a
        // hit of 40 burns every reachable enemy in the circle for 10.
        monster->SetDamage(
            {.dmg = damage_ * hero_->ring_mirrorFireDamage / 100, .source = Registry().eff_d_damageMirror});
        if (monster->ctrl) monster->ctrl->PushMeFromPoint(hero_->Position2D(), kFireAuraPush);
    }
}

void HitFormula::Flinch() {
    if (!body_ || !body_->anim) return;
    // Bosses leave the usual flinch rules: a hit may cut short their continuous attack, and they
    // show pain on 3 percent of hits, only with staing at 1 and no hyperArmor.
    if (victim_.IsMobOfRank(MobPriority::boss)) {
        const bool beaming = brain_ && brain_->Has(AIBehavior::CONTINUS_FIRE_COROUTINE) && brain_->continusAttack;
        if (beaming && Chance(0.3f)) brain_->UseContinusAttack(0, 0);
        if (Chance(0.03f) && body_->staing == 1 && !body_->hyperArmor) body_->anim->SetTrigger("GetDamage");
    } else if (!body_->hyperArmor) {
        if (mob_) FlinchAsMonster();
        if (hero_) FlinchAsHero();
    }
}

void HitFormula::FlinchAsMonster() {
    bool flinches = false;
    if (hit_.arrowSource) {
        // Projectiles use one chance for all ranks and sizes of hit.
        flinches = Chance(0.35f);
    } else if (attackingHero_) {
        const int rank = static_cast<int>(mob_->mobPriority);
        // Two separate draws. A hit of 20 on a normal monster with 100 health is over the 15
        // percent mark, so it has 40 percent and then another 65, about 79 in all. HasIndex guards
        // against ranks beyond the table.
        flinches = (damage_ > mob_->HP_max() * kHeavyBlowShare && Chance(0.4f)) ||
                   (HasIndex(kFlinchChances, rank) && Chance(kFlinchChances[rank]));
    }
    if (flinches) body_->anim->SetTrigger("GetDamage");
}

void HitFormula::FlinchAsHero() {
    // Damage from effects would otherwise restart the animation with every tick.
    if (hit_.source.AsEffect() || (body_->necroFire && body_->necroFire->ActiveInHierarchy())) return;
    Animator& animator = *body_->anim;
    if (Chance(0.1f)) return animator.SetTrigger("GetDamage");

    const Vec2 away = attacker_ ? (hero_->Position2D() - attacker_->Position2D()).Normalized() : Vec2{};
    // The animator wants the push relative to the hero's facing, so the world direction is turned
    // back by the hero's angle. Without an attacker both values are zero.
    const Vec2 local = away.Rotated(-hero_->Owner()->Angle());
    animator.SetFloat("f_damageSourceX", local.x);
    animator.SetFloat("f_damageSourceY", local.y);
    animator.SetTrigger("t_getDamageLight");
}

void HitFormula::Reflect() {
    if (!hit_.arrowSource) {
        if (attacker_ && victim_.mirrorDamageMod > 0) SendBack(attacker_, victim_.mirrorDamageMod * damage_);
        return;
    }
    // For projectiles the one who pays is taken from the projectile itself, and a separate share
    // applies. With mirrorDamageArrows at 0.2, a hit of 30 sends back 6.
    const Ref<Controller> shooter = hit_.arrowSource->source.AsController();
    if (shooter && victim_.mirrorDamageArrows > 0) SendBack(shooter, victim_.mirrorDamageArrows * damage_);
}

}  // namespace gloam
