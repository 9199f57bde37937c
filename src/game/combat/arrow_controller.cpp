/*
 * Launches a projectile, steers it on every physics step and ends it. Init stores the values of a
 * hit and starts the flight; the impact handlers come back to it through Relaunch or Return, so it
 * must cope with being called again on a projectile already in use. Steering works by overwriting
 * the body's velocity. Each ending goes through DestroyDelay, which marks the projectile as spent
 * before the object is really gone, and OnDestroy then hands back a lost shield or leaves the last
 * particles.
 */
#include "game/combat/arrow_controller.h"

#include "game/actors/actor_rules.h"
#include "game/actors/controller.h"
#include "game/actors/creature.h"
#include "game/actors/feedback.h"
#include "game/combat/debuff.h"
#include "game/combat/range_trigger.h"
#include "game/coop/arrow_network_controller.h"
#include "game/items/item_effect.h"
#include "game/ui/auto_rotate_object.h"
#include "game/ui/sfx_controller.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/replication/network.h"
#include "platform/scene/scene_ending.h"

namespace gloam {

REFLECT(ArrowController, Component) {
    FIELDS(obstacles, speedMod, findTargetTrigger, followUseNormalize, followingForce, followMaxAngle, findNeighbours,
           returnToFather);
    FIELDS(addPushOnHit, explOnDestr, maxTargetsMod, debuff, randomDebuffArray, debuffChance, useDoubleDamage,
           doubleDamage, ignoreContainers, containersDamage, spawnObjectOnExplosion, spawnObjectsCount,
           spawnObjectsRange, effects);
    FIELDS(dmg, parent);  // for one that hurts without being launched
    FIELDS(explParticles, wallParticles, StartSound, StartSoundAlt, HitSound, HitSoundAlt, HitWallSound,
           HitWallSoundAlt, HitContainterSound, HitContainterSoundAlt);
}

namespace {

// Compounds with each new launch: 100 becomes 80, then 64.
constexpr float kRelaunchDamage = 0.8f;
constexpr float kReturnLaunchSpeed = 1.5f;
constexpr float kCatchSqrDistance = 0.45f;
constexpr float kCaughtSeconds = 30;
constexpr float kDartAcceleration = 1.3f;
constexpr float kTopSpeedMod = 100;
constexpr Vec2 kUnattachedVelocity{1.f / 3, 0};
constexpr float kLingersFromSeconds = 0.2f;
constexpr float kSettleSeconds = 0.15f;

}  // namespace

void ArrowController::OnCreate() {
    rigid = GetComponent<Body>();
}

// The network identity may sit on the parent object instead, so the result can be null or belong
// to another object than this one.
Ref<NetEntity> ArrowController::Entity() const {
    const Ref<NetEntity> own = GetComponent<NetEntity>();
    return own || !Owner()->Parent() ? own : Owner()->Parent()->GetComponent<NetEntity>();
}

void ArrowController::Init(const Shot& shot) {
    // Relaunch passes no source, and the thrower of the first launch must survive that.
    if (shot.source) source = shot.source;
    Vec2 direction = shot.direction;
    // No jumps left means the way home. The direction passed in is ignored here, which is why
    // Return can pass an empty one.
    if (shot.maxNeighbours == 0 && findNeighbours && returnToFather) {
        const Ref<Component> thrower = source.AsComponent();
        if (!thrower) return DestroyDelay(0);
        returning_ = true;
        par = thrower->Owner();
        direction = Toward(*thrower) * kReturnLaunchSpeed;
    }
    // Sets `parent`, which the sensing trigger below takes as its faction, so this call has to
    // come first.
    InitRPC(direction, shot.parent);

    dir = direction;
    dmg = shot.dmg;
    stunMod = shot.stunMod;
    maxTargets = shot.maxTargets + maxTargetsMod;
    maxNeighbours = shot.maxNeighbours;
    criticalChance = shot.criticalChance;
    criticalMod = shot.criticalMod;
    explRadius = shot.explRadius;
    strAttack = shot.strAttack;
    // Appended, not replaced: a relaunch passes no effects, so the ones already gathered stay and
    // are not doubled.
    effects.insert(effects.end(), shot.effects.begin(), shot.effects.end());
    if (const auto sense = GetComponentInChildren<RangeTrigger>()) sense->faction = parent;
    // Each launch, a jump or the return included, gets the full flight time anew.
    giveUpAt_ = Time::Now() + kFlightSeconds;
    inited = true;
}

void ArrowController::InitRPC(Vec2 direction, c::Factions faction) {
    PlayEither(StartSound, StartSoundAlt);
    // A direction of length 1.5 with a speedMod of 1 gives 1.5 * 12 = 18.
    if (rigid) rigid->SetVelocity(direction * kBaseSpeed * speedMod);
    Owner()->SetAngle(direction.Angle());
    parent = faction;
}

void ArrowController::Relaunch(Vec2 direction, int targets, int jumps) {
    Init({.direction = direction,
          .parent = parent,
          .dmg = dmg * kRelaunchDamage,
          .stunMod = stunMod,
          .maxTargets = targets,
          .criticalChance = criticalChance,
          .criticalMod = criticalMod,
          .explRadius = explRadius,
          .maxNeighbours = jumps,
          .strAttack = strAttack});
}

void ArrowController::ReturnOrEnd() {
    returnToFather ? Return() : DestroyDelay(0);
}

void ArrowController::PlayEither(const Shared<AudioClip>& usual, const std::vector<Shared<AudioClip>>& others) const {
    // The alternatives get half of the plays, and only while the sound controller exists;
    // otherwise the usual clip is heard.
    if (SFXController::Instance && !others.empty() && Chance(0.5f)) return feedback::PlayAt(others, Position2D());
    feedback::PlayAt(usual, Position2D());
}

void ArrowController::OnFrame() {
    if (!Network::IsConnected() || !rigid) return;
    // Repeated each frame, so it overrides the launch velocity for as long as the entity is not
    // attached.
    if (const Ref<NetEntity> entity = Entity(); entity && !entity->IsAttached())
        rigid->SetVelocity(kUnattachedVelocity);
}

void ArrowController::OnPhysicsStep() {
    // A projectile that is stuck has its simulation off and stops here, so it neither steers nor
    // gives up while it waits to be removed.
    if (!rigid || !rigid->simulated || rigid->IsStatic()) return;
    // The order settles conflicts: darting overwrites the homing velocity, and flying back
    // overwrites both.
    if (followTarget) Home();
    if (findTargetTrigger) DartAtSensedTarget();
    if (returnToFather && returning_) FlyBack();
    // Before a launch giveUpAt_ is still 0, so without the `inited` test the projectile would end
    // at once.
    if (inited && Time::Now() > giveUpAt_) GiveUp();
}

void ArrowController::Fly(Vec2 velocity) {
    rigid->SetVelocity(velocity);
    Owner()->SetAngle(velocity.Angle());
}

void ArrowController::Home() {
    const Vec2 way = followTarget->Position2D() - Position2D();
    // A target outside the cone ahead gets no pull. The default of 180 degrees excludes nothing.
    if (AngleBetween(Owner()->Right(), way) > followMaxAngle) return;
    // The pull adds to the velocity on each step. Without normalizing it grows with distance: 10
    // units away at a force of 0.1 adds 1 per step, against 0.1 when normalized.
    Fly(rigid->Velocity() + (followUseNormalize ? way.Normalized() : way) * followingForce);
}

void ArrowController::DartAtSensedTarget() {
    const auto& sensed = findTargetTrigger->targetsList;
    if (sensed.empty() || !sensed.front()) return;
    // Grows by 30 percent per step, 1 to 1.3 to 1.69, and stays raised when the target is lost, so
    // later launches are faster too.
    speedMod = Clamp(speedMod * kDartAcceleration, -kTopSpeedMod, kTopSpeedMod);
    dir = sensed.front()->Position2D() - Position2D();
    // `dir` keeps its length here, so distance also sets the speed: 2 units away at a speedMod of
    // 1.3 gives 2 * 12 * 1.3 = 31.2.
    Fly(dir * kBaseSpeed * speedMod);
}

void ArrowController::FlyBack() {
    if (!par) return DestroyDelay(0);
    const Vec2 way = par->Position2D() - Position2D();
    // Aims anew on each step, since the thrower moves. The catch happens within about 0.67 units,
    // the root of 0.45.
    if (way.SqrLength() >= kCatchSqrDistance) return rigid->SetVelocity(way.Normalized() * kBaseSpeed);

    if (const auto thrower = par->GetComponent<Controller>()) thrower->ShieldThrowGet();
    // A caught projectile is switched off at once but removed only later.
    DestroyDelay(kCaughtSeconds);
    const auto partner = Network::IsConnected() ? GetComponentInChildren<ArrowNetworkController>() : nullptr;
    Owner()->SetActive(false);
    if (partner) partner->ChangeEnableState(false);
}

void ArrowController::GiveUp() {
    // The first timeout turns it back with a fresh flight time; a timeout on the way back ends it.
    const bool comesBack = returnToFather && findNeighbours && !returning_;
    comesBack ? Return() : DestroyDelay(0);
}

void ArrowController::Stick(Ref<SceneObject> into, float seconds) {
    if (rigid) {
        rigid->SetVelocity({});
        rigid->simulated = false;
    }
    // Without its collider it can hit nothing more while it stays visible.
    Destroy(GetComponent<Collider>());
    for (const auto& trail : GetComponentsInChildren<TrailRenderer>()) trail->emitting = false;
    for (const auto& sparkle : GetComponentsInChildren<ParticleSystem>()) sparkle->Stop();
    if (into) Owner()->SetParent(into);
    DestroyDelay(seconds);
}

void ArrowController::DestroyDelay(float delay) {
    // Set before anything else, because even a delay of 0 leaves the object able to touch things
    // for a moment.
    spent_ = true;
    const Ref<NetEntity> entity = Network::IsConnected() ? Entity() : nullptr;
    if (!entity || !entity->IsAttached()) {
        Destroy(Owner(), delay);
    } else if (delay <= 0) {
        // Removes the entity's owner, which may be the parent that carries this projectile.
        Network::Destroy(entity->Owner());
    } else {
        Network::DestroyAfter(entity->Owner(), delay);
        const auto partner = entity->GetComponentInChildren<ArrowNetworkController>();
        if (partner && delay > kLingersFromSeconds)
            After(kSettleSeconds, [partner] {
                // The partner may be gone by the time the delayed call runs, so it is tested
                // again.
                if (partner) partner->StopReplicatingPosition();
            });
    }
    if (const auto spin = GetComponentInChildren<AutoRotateObject>()) spin->SetEnabled(false);
}

void ArrowController::OnDestroy() {
    // A shield that is lost on the way, as with its floor, is back in the hand.
    const Ref<Controller> thrower = source.AsController();
    if (thrower && thrower->shieldThrowTemp == this) thrower->ShieldThrowGet();
    // The shield is dealt with above this line, since a returning projectile leaves here without
    // particles, as does one removed with its scene.
    if (returnToFather || IsSceneEnding()) return;
    feedback::SpawnFor(1, explParticles, Position(), Owner()->Angle());
}

}  // namespace gloam
