// The dark wizard's spells.
#include "game/actors/actor_rules.h"
#include "game/actors/creature.h"
#include "game/actors/feedback.h"
#include "game/ai/bosses/boss_ai_m_dark_wizard.h"
#include "game/combat/arrow_controller.h"
#include "game/combat/beam_controller.h"
#include "game/world_objects/destroyable_wall.h"
#include "game/world_objects/object_helpers.h"
#include "game/world_objects/trap_arrow.h"
#include "platform/animation/animator.h"

namespace gloam {
namespace {

// Shares of his damage.
constexpr float kMeleeDamage = 0.8f;
constexpr float kSphereDamage = 0.3f;
constexpr float kBeamDamage = 0.05f;
constexpr float kTurretDamage = 0.35f;

constexpr float kMeleeRadius = 0.65f;
constexpr float kMeleePush = 5;
constexpr float kFanSpread = 0.5f;
constexpr float kScatteredSize = 0.5f;
constexpr float kScatteredSpeedMod = 0.4f;

constexpr int kShieldPoints = 5;
constexpr float kShatterSeconds = 2;

constexpr float kTurretDistance = 1.5f;
constexpr float kTurretClearance = 0.5f;
constexpr float kPlacedTurretSeconds = 8;
constexpr float kScatteredTurretSeconds = 5;
constexpr int kTurretTries = 15;

constexpr float kTeleportDelay = 0.1f;
// Squared again: a jump covers at least 4 units and ends at most 10 from the target.
constexpr float kSqrShortestTeleport = 16;
constexpr float kSqrFarthestFromTarget = 100;
constexpr int kTeleportTries = 30;

constexpr float kWallDamage = 100;
constexpr float kWallShakeSeconds = 0.3f;
constexpr float kWallShake = 0.45f;
constexpr float kWallFireChance = 0.6f;

}  // namespace

// The circle reaches from 0.35 to 1.65 units ahead of him. The push starts from his own position,
// so victims are driven away from him and not from the circle's centre.
void BossAI_M_DarkWizard::AttackEvent_Melee() {
    for (const Ref<Creature>& victim : EnemiesAround(InFront(1), kMeleeRadius)) {
        victim->ctrl->PushMeFromPoint(Position2D(), kMeleePush);
        victim->SetDamage({.dmg = _creature->Damage() * kMeleeDamage, .source = this});
    }
}

Ref<ArrowController> BossAI_M_DarkWizard::Conjure(Vec3 position) const {
    return Instantiate(arrowGo, position)->GetComponent<ArrowController>();
}

void BossAI_M_DarkWizard::SendSphere(ArrowController& sphere, Vec2 direction, const HitSource& source) const {
    LaunchHoming(sphere, direction, _creature->Damage() * kSphereDamage, source);
}

void BossAI_M_DarkWizard::AttackEvent_Dist() {
    SendSphere(*Conjure(archPoint->Position()), Front(), this);
}

void BossAI_M_DarkWizard::AttackEvent_Dist3() {
    // The same 0.5 sets how far ahead the spheres appear, how far aside, and how much they lean.
    // The outer two set off about 27 degrees to either side of his front.
    for (const float side : {0.f, kFanSpread, -kFanSpread}) {
        const Vec2 aside = Owner()->Right() * side;
        SendSphere(*Conjure(InFront(kFanSpread) + aside), Front() + aside, this);
    }
}

void BossAI_M_DarkWizard::ChangeState_SpawnRandomDirSphere(int count) {
    for (int made = 0; made < count; ++made) {
        const Vec2 direction = RandomDirection();
        // One direction serves as offset and as heading, so the spheres appear around him and fly
        // outwards. Size and speed are set before the launch.
        const Ref<ArrowController> sphere = Conjure(Position2D() + direction);
        sphere->Owner()->SetLocalScale(kScatteredSize);
        sphere->speedMod = kScatteredSpeedMod;
        SendSphere(*sphere, direction, {});
    }
}

void BossAI_M_DarkWizard::BeamSetActive(bool activate) {
    for (const Ref<BeamController>& beam : {beamL, beamR}) {
        // Taken at each activation, so the beams follow his present damage. Switching off doesn't
        // touch _creature, and OnCreate does that before Init has run.
        if (activate) beam->SetDamage(_creature->Damage() * kBeamDamage, this);
        beam->Owner()->SetActive(activate);
    }
}

void BossAI_M_DarkWizard::ResetOnGetDamage() {
    nextAttack = In(1);
    BeamSetActive(false);
}

void BossAI_M_DarkWizard::Event_EnableShield() {
    shieldHP = kShieldPoints;
    ShowAll({selfEffectGo, wizShield}, true);
}

void BossAI_M_DarkWizard::Event_DisableShield() {
    feedback::Show(wizShield, false);
}

void BossAI_M_DarkWizard::SetDamageShield(float dmg) {
    // Fractions are dropped hit by hit: 0.9 costs nothing and 2.7 costs 2. Three hits of 2.7 bring
    // the 5 points to 3, 1 and -1, and the third one shatters the shield.
    shieldHP -= TruncateToInt(dmg);
    if (shieldHP > 0) return feedback::PlayAt(shieldGetDanageSFX, Position2D());
    if (!hyperArmor) anim->SetTrigger("BossGetDamage");
    feedback::SpawnFor(kShatterSeconds, destroyShieldEffectPrefab, Position());
    feedback::PlayNearby(shieldDestroySFX);
    Event_DisableShield();
}

void BossAI_M_DarkWizard::Event_SpawnFirePrefabForward() {
    const Vec2 point = InFront(kTurretDistance);
    if (!IsBlocked(point)) LightTurret(point, kPlacedTurretSeconds);
}

void BossAI_M_DarkWizard::Event_SpawnFireRandom() {
    for (int attempt = 0; attempt < kTurretTries; ++attempt) {
        const Vec2 draw = Random::InsideUnitCircle();
        // Adding the unit vector keeps turrets off his own spot: a draw of length 0.4 becomes 1.4,
        // times 1.5 is 2.1 units, and the range is 1.5 to 3. The ray runs half a unit further, so
        // the turret has room behind it. After 15 blocked draws none is lit.
        const Vec2 offset = (draw + draw.Normalized()) * kTurretDistance;
        if (!Physics::Raycast(Position2D(), offset, offset.Length() + kTurretClearance, obstaclesLayer))
            return LightTurret(Position2D() + offset, kScatteredTurretSeconds);
    }
}

void BossAI_M_DarkWizard::LightTurret(Vec2 point, float seconds) const {
    const Ref<TrapArrow> turret = feedback::SpawnFor(seconds, FirePrefab, point)->GetComponent<TrapArrow>();
    turret->customDamage = _creature->Damage() * kTurretDamage;
    turret->customTarget = _target;
}

Routine BossAI_M_DarkWizard::DisableTrail() {
    feedback::Show(trailEffectGo, true);
    feedback::PlayAt(teleportationSFX, Position2D());
    co_await Seconds(kTeleportDelay);
    // Chosen after the short delay, so it goes by where the target is now. A point is returned
    // only if _target is set, which the turn below relies on.
    if (const Ref<SceneObject> point = PickTeleportPoint()) {
        // This must come before SetPosition, or both effects would appear at the arrival point.
        Instantiate(TeleportationEffectPrefab, Position());
        Instantiate(TeleportationEffectPrefab, point->Position());
        Owner()->SetPosition(point->Position());
        RotateToPoint(_target->Position(), GlobalDirection::Up, /*useLerp=*/false, /*ignoreStaing=*/true);
    }
    co_await Seconds(1);
    feedback::Show(trailEffectGo, false);
}

Ref<SceneObject> BossAI_M_DarkWizard::PickTeleportPoint() const {
    if (!_target || teleportationPoints.empty()) return {};
    // Random draws, not a search: all 30 can miss although a fitting point exists, and then he
    // stays where he is.
    for (int attempt = 0; attempt < kTeleportTries; ++attempt) {
        const Ref<SceneObject> point = Random::Pick(teleportationPoints);
        if (point && SqrDistanceTo(point) >= kSqrShortestTeleport &&
            SqrDistance(point->Position(), _target->Position()) <= kSqrFarthestFromTarget)
            return point;
    }
    return {};
}

void BossAI_M_DarkWizard::ChangeState_DestroyWall() {
    feedback::PlayAt(teleportationSFX, Position2D());
    // Starts from the first pair each time. With stateCounter at 2, pair 0 is usually down already
    // and IsShown skips it, but it still shakes the screen and plays the sound. HasIndex allows
    // the two sides to differ in length.
    for (int pair = 0; pair < stateCounter; ++pair) {
        for (const auto* side : {&walls_Left, &walls_Right}) {
            const Ref<DestroyableWall> wall = HasIndex(*side, pair) ? (*side)[pair] : nullptr;
            if (wall && IsShown(wall->Owner())) DestroyWall(*wall);
        }
        feedback::ShakeAll(kWallShakeSeconds, kWallShake);
        feedback::PlayNearby(wallDestroySFX);
    }
}

void BossAI_M_DarkWizard::DestroyWall(DestroyableWall& wall) const {
    // Kept before the damage, since the remains and the fire need the place after the wall has
    // been destroyed.
    const Vec3 place = wall.Position();
    wall.SetDamage(kWallDamage, place, /*ignoreSpawnOnDestroy=*/true);
    for (const Ref<SceneObject>& remains : wallsOnDestroy) Instantiate(remains, place);
    if (Chance(kWallFireChance)) feedback::SpawnFor(Random::Range(4.f, 8.f), wallsOnDestroy_fire, place);
}

}  // namespace gloam
