// A hero's physics step: the creature's upkeep, then what rings and enchantments do by themselves.
#include "game/actors/actor_rules.h"
#include "game/actors/character.h"
#include "game/actors/feedback.h"
#include "game/actors/mob.h"
#include "game/ai/ai_controller.h"
#include "game/combat/debuff.h"
#include "game/core/game_manager.h"
#include "game/player/camera_controller.h"
#include "game/ui/blood_manager.h"
#include "game/ui/settings_manager.h"
#include "platform/render/image_effects.h"

namespace gloam {
namespace {

constexpr float kAuraInterval = 2;
constexpr float kDebuffAuraRadius = 3;
constexpr float kSmiteRadius = 2;
constexpr float kSmitePush = 3.3f;
// Compared with squared distances, so the magnet reaches 3 units.
constexpr float kMagnetSqrRadius = 9;
constexpr float kMagnetPullPerSecond = 10;
constexpr float kBloodReach = 0.2f;

void SpreadDebuff(const Character& hero, const Shared<Debuff>& debuff, std::initializer_list<MobClassess> immune,
                  bool enemiesOnly) {
    for (const Ref<Mob>& mob : hero.NearestMobs(kDebuffAuraRadius)) {
        // Without `enemiesOnly` the debuff also reaches mobs of the hero's own faction; immunity
        // goes by mob class in both cases.
        if (Contains(immune, mob->mobClass) || (enemiesOnly && mob->faction == hero.faction)) continue;
        if (!mob->BuffsContains(debuff, true)) mob->AddEffect(debuff);
    }
}

void Smite(const Character& hero, MobClassess prey, float percent, Ref<SceneObject> flash) {
    if (percent <= 0) return;
    bool struck = false;
    for (const Ref<Mob>& mob : hero.NearestMobs(kSmiteRadius)) {
        if (mob->mobClass != prey || mob->faction == hero.faction ||
            hero.ctrl->ObstacleToTarget(mob->Position2D(), true))
            continue;
        // The aura deals a share of the hero's own damage: Damage 30 and WeaponDamageNormalized 20
        // at 10 percent make 5.
        mob->SetDamage({.dmg = (hero.Damage() + hero.WeaponDamageNormalized()) * percent / 100});
        if (mob->ctrl) mob->ctrl->PushMeFromPoint(hero.Position2D(), kSmitePush);
        struck = true;
    }
    // Replayed once per pulse, however many mobs were struck, and not at all when none was.
    if (struck) feedback::Replay(flash);
}

}  // namespace

void Character::OnPhysicsStep() {
    // Upkeep runs just on the peer that drives the hero. The check also covers Smite and
    // PullCoins, which use `ctrl` without testing it.
    if (!ctrl || !ctrl->controlled) return;
    FixedUpdateTick();
    UpdatePoisonScreen();
    if (Time::Now() > nextAuraTick_) PulseAuras();
    if (ringEff_coinsMagnetCount > 0) PullCoins();
    if (ringEff_hpShieldsCount > 0) RechargeRingShield();
    if (alive && eff_bloodsucker > 0 && BloodManager::Instance) {
        // The enchantment is a percentage of what the blood manager returns: at 50 the hero
        // regains half of it.
        SetHP_cur(HP + eff_bloodsucker / 100.f * BloodManager::Instance->CheckStaingOnBlood(Position2D(), kBloodReach));
    }
}

void Character::UpdatePoisonScreen() {
    const auto screen =
        CameraController::Instance ? CameraController::Instance->GetContrastStretch(PlayerID()) : nullptr;
    // Written in every step, so the effect goes off by itself once the damage debuff ends or the
    // player turns the setting off.
    if (screen) screen->SetEnabled(HasDebuffDamage() && SettingsManager::IsOn(&SettingsManager::vid_efPoisn));
}

void Character::PulseAuras() {
    using enum MobClassess;
    // Counted from now and not from the missed moment, so a long stall brings one pulse instead of
    // a burst of late ones.
    nextAuraTick_ = Time::Now() + kAuraInterval;
    if (zombieStench)
        SpreadDebuff(*this, Content::Load<Debuff>("ZombieStenchDebuff"), {undead, mutant, mechanism}, false);
    if (terrorValue > 0) SpreadDebuff(*this, Content::Load<Debuff>("TerrorDebuff"), {undead, mechanism}, false);
    if (ring_Aura_enemiesSlow > 0) {
        // The strength depends on this hero's ring, so it is written to a copy and the loaded
        // debuff keeps its own value. The lower bound of 0 holds however large the percentage is.
        const Shared<Debuff> slow = Content::Load<Debuff>("SlowlyArrow")->Copy();
        slow->value = std::max(MinusPercent(ring_Aura_enemiesSlow), 0.f);
        SpreadDebuff(*this, slow, {mechanism}, true);
    }
    Smite(*this, undead, ring_Aura_dmgPercentForUndead, ringAuraOnMe_antiUndead);
    Smite(*this, humanoid, ring_Aura_dmgPercentForHumanoid, ringAuraOnMe_antiHumanoid);
}

void Character::PullCoins() {
    if (!GameManager::Instance) return;
    for (const Ref<SceneObject>& coin : GameManager::Instance->dropCoins) {
        if (!coin || SqrDistance(coin->Position(), Position()) >= kMagnetSqrRadius ||
            ctrl->ObstacleToTarget(coin->Position2D(), true))
            continue;
        // Each step covers a fraction of the remaining distance, so coins slow down as they come
        // near. With a step of 0.02 a coin 2 units away moves 0.4, then 0.32.
        coin->SetPosition(Lerp(coin->Position(), Position(), kMagnetPullPerSecond * Time::kStep));
    }
}

void Character::RechargeRingShield() {
    if (ring_additionalHP >= ring_additionalHP_max) return;
    // Refills by one point per second. The value may start below zero: from -3 it takes three
    // seconds before the shield is shown again.
    ring_additionalHP += Time::kStep;
    if (ring_additionalHP > 0) feedback::Show(ringEff_shieldAddHP_Go, true);
}

// A monster that is registered and also in its summoner's list is named twice.
std::vector<Ref<Mob>> Character::NearestMobs(float distance) const {
    std::vector<Ref<Mob>> near;
    if (!GameManager::Instance) return near;
    const auto consider = [&](Ref<Mob> mob) {
        if (mob && SqrDistance(mob->Position(), Position()) < distance * distance) near.push_back(mob);
    };
    for (const Ref<AIController>& brain : GameManager::Instance->mobsAI) {
        if (!brain) continue;
        // Minions are reached through their summoner, so those that are not registered themselves
        // are found too. Either list may hold empty entries, hence the tests.
        for (const Ref<SceneObject>& minion : brain->spawnList) {
            if (minion) consider(minion->GetComponent<Mob>());
        }
        consider(brain->_creature.As<Mob>());
    }
    return near;
}

}  // namespace gloam
