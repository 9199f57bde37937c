// A hit from its entry to the loss of health: who applies it, how it is shown, and what is left of the victim.
#include "game/actors/actor_rules.h"
#include "game/actors/character.h"
#include "game/actors/feedback.h"
#include "game/actors/hit_formula.h"
#include "game/actors/mob.h"
#include "game/ai/bosses/boss_ai.h"
#include "game/coop/creature_network_controller.h"
#include "game/core/game_manager.h"
#include "game/core/prefabs_container_manager.h"
#include "game/player/player_controller.h"
#include "game/player/player_input_manager.h"
#include "game/saving/achievements_manager.h"
#include "game/ui/sfx_controller.h"
#include "game/world/tower_mod.h"
#include "platform/common/scope_exit.h"
#include "platform/replication/network.h"

namespace gloam {
namespace {

// Hits enter through SetDamage, which shows them and decides whether this peer applies them.
// SetDamageRPC runs HitFormula, DamageReaction takes the result from the ring shield or from
// health, and the hit ends in DieOfHit or SurviveHit. NetConfirm gates the loss of health and the
// death, so a peer without that say still shows the number but does not lower HP. Negative damage
// means healing.
constexpr float kHeavyShareOfHealth = 0.4f;
constexpr float kHeavyShareOfMaximum = 0.25f;
constexpr float kFallenPush = 1.5f;
constexpr float kBigHit = 200;
constexpr float kRecentHitSeconds = 0.15f;
constexpr float kSmallestShown = 0.1f;
constexpr Color kRingShieldColor{0.85f, 0.2f, 0.85f, 1};
constexpr float kShieldBurstRadius = 2;
constexpr float kShieldBurstPush = 4;

// Needs an attacker or a victim: without an attacker the victim is used unchecked. The condition
// in DamageReactionVisual guarantees one of them.
void ShakeForHit(const Hit& hit, Ref<PlayerController> attacker, Ref<PlayerController> victim) {
    const bool shot = static_cast<bool>(hit.arrowSource);
    if (attacker) {
        if (!shot) feedback::Rumble(0.22f, 0.04f);
        feedback::Shake(attacker->playerID, shot ? 0.04f : 0.06f, shot ? 0.06f : 0.1f);
    } else {
        feedback::Impact(shot ? HapticPreset::lightImpact : HapticPreset::mediumImpact, 0.5f, 0.1f);
        feedback::Shake(victim->playerID, shot ? 0.06f : 0.08f, shot ? 0.08f : 0.12f);
    }
}

void BreakRingShield(Character& hero) {
    feedback::Show(hero.ringEff_shieldAddHP_Go, false);
    // A value below zero keeps DamageReaction from treating the hero as shielded until the field
    // has risen above zero again.
    hero.ring_additionalHP = -hero.ring_shieldRestoreTime;
    feedback::SpawnFor(2, hero.OnDestroyShieldParticles, hero.Position());
    feedback::Shake(hero.PlayerID(), 0.07f, 0.2f);
    for (const auto& bystander :
         ComponentsAround<Controller>(hero.Position2D(), kShieldBurstRadius, hero.ctrl->targets)) {
        if (bystander != hero.ctrl) bystander->PushMeFromPoint(hero.Position2D(), kShieldBurstPush);
    }
}

// The shield takes the whole hit, however little of it is left.
float AbsorbWithRingShield(Character& hero, float damage) {
    // With 5 left in the shield, a hit of 30 returns 5: that is the number shown, the other 25 are
    // dropped, and the shield breaks.
    const float absorbed = std::min(damage, hero.ring_additionalHP);
    hero.ring_additionalHP -= absorbed;
    if (hero.ring_additionalHP <= 0.1f) BreakRingShield(hero);
    return absorbed;
}

// What is still flowing into the bar goes first.
void LoseExperience(Character& hero, float damage) {
    if (hero.xp_mod > damage) {
        hero.xp_mod -= damage;
    } else {
        hero.xp_mod = 0;
        hero.xp_cur = std::max(hero.xp_cur - damage, 0.f);
    }
}

void Stagger(BossAI& boss, float damage, bool critical) {
    // Strain grows with damage up to 12 and is flat above it: 10 gives 1.5, 12 gives 1.8, and
    // anything larger gives 2.5. A critical hit raises these to 2.25, 2.7 and 3.75.
    const float strain = (damage > 12 ? 2.5f : damage * 0.15f) * (critical ? 1.5f : 1);
    if (boss.AddDamageLimitValue(strain)) boss.SpawnBlood(boss.Position(), boss.Owner()->Angle());
    boss.OnGetDamage();
}

void ShowNumber(Vec2 position, float damage, bool critical, Color woundColor, bool toPeers) {
    if (std::abs(damage) < kSmallestShown) return;
    const bool wound = damage > 0;
    const std::string number = (wound ? "-" : "+") + ToText(std::abs(damage), "F1");
    const Color color = wound ? woundColor : colors::kGreen;
    if (wound) {
        // The exclamation mark and the larger size are local; peers receive the bare number and
        // its colour.
        feedback::Popup(position, critical ? number + "!" : number, color, critical ? 1.2f : 0.85f);
        if (critical) feedback::PlayAt(Registry().sfx_dmg_criticalDamage, position);
    } else {
        feedback::Popup(position, number, color, critical ? 1 : 0.7f);
    }
    if (toPeers) feedback::PeerPopup(position, number, color);
}

}  // namespace

// Online a hit is applied by the peer that decides for its attacker, or, when no creature dealt it, by the victim's
// owner. The other peers work it out again from the event.
void Creature::SetDamage(const Hit& hit) {
    if (hit.dmg > 0 && !Immortal) {
        // Either share is enough, so the smaller one decides. Above 62.5% of full health that is
        // the quarter of the maximum: at 100 of 100 a hit over 25 is heavy, at 50 of 100 one over
        // 20. It is worked out before the hit is applied, while HP still holds the old value.
        const bool heavy = hit.dmg > HP * kHeavyShareOfHealth || hit.dmg > HP_max() * kHeavyShareOfMaximum;
        Guarded([&] { DamageReactionVisual(hit, heavy); });
    }
    if (!Network::IsConnected()) return SetDamageRPC(hit);

    const Ref<Controller> attacker = hit.source.AsController();
    if (!(attacker ? attacker->_creature->NetConfirm() : NetConfirm())) return;
    SetDamageRPC(hit);
    if (const auto partner = NetEntityCreature()) {
        // The event carries the raw damage of the hit, not the result of HitFormula, because the
        // receivers run the formula themselves.
        partner->SendEvent_GetDamage(hit.dmg, attacker, attacker ? hit.arrowSource : Ref<ArrowController>(), false);
    }
}

bool Creature::IsGuarding() const {
    if (!ctrl || !ctrl->IsBlocking()) return false;
    const Ref<BossAI> boss = ctrl.As<BossAI>();
    // A boss guards only if its BossAI allows blocking; for other creatures a blocking controller
    // is enough.
    return !IsMobOfRank(MobPriority::boss) || (boss && boss->CanBlock());
}

void Creature::DamageReactionVisual(const Hit& hit, bool heavy) {
    const Ref<Component> source = hit.source.AsComponent();
    // A heavy hit forces the blood. Without a source component the position stays zero, which
    // ShowBloodParticle takes as no direction.
    CreateBlood(heavy, source ? source->Position() : Vec3{});
    if (IsGuarding()) feedback::PlayNearby(ShieldHit);

    const Ref<Character> hero = AsHero();
    const bool ownHeroHurt = hero && NetConfirm();
    if (ownHeroHurt && PIM()) PIM()->GetDamageScreen(hero->PlayerID(), heavy);

    const auto attacker = source.As<PlayerController>();
    const auto player = ctrl.As<PlayerController>();
    const bool concernsPlayer = player || (attacker && !hit.notPlayerDamage);
    // The screen shakes only on a peer that decides for the hurt hero or for the attacking player,
    // so other players' fights do not shake it.
    if (concernsPlayer && (ownHeroHurt || (attacker && attacker->_creature->NetConfirm())))
        ShakeForHit(hit, attacker, player);
    feedback::PlayAt(GetDamageSound, Position2D());
}

void Creature::DodgePopup() {
    feedback::Popup(Position2D(), Localization::Get("UI/Words/Dodge"), colors::kGrey);
    if (SFXController::Instance) feedback::PlayAt(SFXController::Instance->creaturesSFX.dodgeSound, Position2D());
}

void Creature::SetDamageRPC(const Hit& hit, bool sendPopup) {
    if (!alive) {
        const Ref<Component> shooter = hit.source.AsComponent();
        // A creature can be down with health left; an arrow then pushes the body but does no
        // damage.
        if (hit.arrowSource && shooter && HP > 0 && ctrl) ctrl->PushMeFromPoint(shooter->Position2D(), kFallenPush);
        return;
    }
    if (Immortal || HP <= 0) return;

    const auto outcome = HitFormula(*this, hit).Run();
    // An empty outcome means that the formula has ended the hit, so no number, reaction or death
    // follows.
    if (!outcome) return;
    if (outcome->damage >= kBigHit && hit.source.AsComponent().As<PlayerController>()) {
        AchievementsManager::SendAchievement("ach_big_hit");
    }
    if (outcome->damage <= 0 && !canRegen) return;

    DamageReaction(outcome->damage, outcome->critical, sendPopup);
    // A hero lives on any fraction of health, while other creatures die below 1: at 0.6 HP a hero
    // fights on and a monster dies.
    if (NetConfirm() && (AsHero() ? HP <= 0 : HP < 1)) {
        DieOfHit(hit, outcome->damage);
    } else {
        SurviveHit(hit);
    }
}

void Creature::DamageReaction(float dmg, bool crit, bool sendPopup) {
    // The chance is a percentage: 25 becomes 0.25. An inverted hit heals by its full amount and
    // skips the shield, the stagger and the red number.
    if (chanceInvertDamage > 0 && Chance(chanceInvertDamage / 100.f)) return AddHP(dmg);

    const Ref<Character> hero = AsHero();
    const bool shielded = hero && NetConfirm() && dmg > 0 && hero->ring_additionalHP > 0;
    if (shielded) {
        dmg = AbsorbWithRingShield(*hero, dmg);
    } else if (NetConfirm()) {
        // LoseHealth may lower the damage, and the stagger and the number below must use what was
        // really taken.
        dmg = LoseHealth(dmg);
    }
    if (const auto boss = ctrl.As<BossAI>()) Stagger(*boss, dmg, crit);
    ShowNumber(Position2D(), dmg, crit, shielded ? kRingShieldColor : colors::kRed, sendPopup);
}

float Creature::LoseHealth(float damage) {
    const Ref<Character> hero = AsHero();
    const int limitPercent = hero ? hero->GetPassiveParam(PerkKind::special_maxGetDamage) : 0;
    // The limit is a percentage of maximum health: with 200 HP and a limit of 30, one hit takes at
    // most 60.
    if (limitPercent != 0) damage = std::min(damage, HP_max() * limitPercent / 100);
    // The tutorial heals its pupil a step later, which would be too late after one heavy blow.
    const bool isPupil = hero && GameManager::Instance && GameManager::Instance->location == Locations::tutorial;
    if (isPupil) damage = std::min(damage, HP - 1);
    SetHP_cur(HP - damage);
    // A negative hit heals; it must not pour experience back into the bar.
    if (hero && damage > 0 && TowerMod::isActive(TowerMod::ModTypes::RemoveXpWithDamage)) LoseExperience(*hero, damage);
    return damage;
}

void Creature::SurviveHit(const Hit& hit) {
    // While the flag is set, further hits do not restart the routine, so the 0.15 seconds run from
    // the first hit and not from the latest.
    if (hit.ignoreDefencePersent < kIgnoreAllDefence && !_defenceAfterDamage) Start(DefenceAfterDamageCoroutine());
    if (ctrl) ctrl->OnDamage();
    if (const Ref<Mob> mob = AsMob()) mob->OnGetDamage();
}

Routine Creature::DefenceAfterDamageCoroutine() {
    _defenceAfterDamage = true;
    // The guard clears the flag even if the routine is stopped during its wait; otherwise
    // SurviveHit would never start it again. The reference is tested because the creature may be
    // gone by then.
    const ScopeExit end([self = Ref<Creature>(this)] {
        if (self) self->_defenceAfterDamage = false;
    });
    co_await Seconds(kRecentHitSeconds);
}

void Creature::AddHP(float value) {
    // Creatures that cannot regenerate get neither health nor a number, and this also covers life
    // steal and inverted hits.
    if (!canRegen) return;
    SetHP_cur(HP + value);
    const std::string number = ToText(value, "F1");
    feedback::Popup(Position2D(), number, colors::kGreen);
    feedback::PeerPopup(Position2D(), number, colors::kGreen);
}

}  // namespace gloam
