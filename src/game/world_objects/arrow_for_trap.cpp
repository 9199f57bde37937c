/*
 * Flies a projectile each physics step and settles what it does to whatever it touches.
 * OnTriggerEnter sends a confirmed creature to HitCreature, whose result says whether the flight
 * ends there, and anything else on an obstacle layer to EndAtObstacle. An end takes one of three
 * forms: Remove takes the object away, Stick leaves it lodged without a body, and RestInRing hides
 * it and restarts its timer in the ring. An empty rigid marks a lodged projectile and stops its
 * movement.
 */
#include "game/world_objects/arrow_for_trap.h"

#include "game/actors/actor_rules.h"
#include "game/actors/controller.h"
#include "game/actors/creature.h"
#include "game/actors/feedback.h"
#include "game/actors/hit.h"
#include "game/combat/arrow_controller.h"
#include "game/combat/debuff.h"
#include "game/coop/dungeon_network_manager.h"
#include "game/core/game_manager.h"
#include "game/ui/auto_rotate_object.h"
#include "game/ui/sfx_controller.h"
#include "game/world_objects/circle_of_spheres_controller.h"
#include "game/world_objects/container.h"
#include "game/world_objects/object_helpers.h"
#include "game/world_objects/trap_object.h"
#include "platform/audio/audio_clip.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/replication/net_entity.h"
#include "platform/replication/network.h"

namespace gloam {
namespace {

constexpr float kShareOfHealth = 0.1f;
constexpr float kMostShareOfHealth = 0.35f;
constexpr float kSplashRadius = 1;

constexpr float kHomingRate = 10;
constexpr float kHomingSpeed = 0.7f;
// Squared, so homing stops within one unit of the target.
constexpr float kHomingEndsSqrDistance = 1;
constexpr float kQuarterTurn = 90;

constexpr float kSwatRadius = 0.3f;
constexpr LayerMask kProjectileLayers = LayerMask::Of({15, 18});

constexpr float kSilentSecondsOfScene = 2;
constexpr float kNearSound = 24;
constexpr float kFarSound = SFXController::kDefaultRange;
constexpr float kEndEffectSeconds = 2;
constexpr float kClientEndEffectSeconds = 1;

}  // namespace

REFLECT(ArrowForTrap, TrapObject) {
    FIELDS(damage, usePercentDamage, destroyArrows, ignoreTowerMod, speed, exploration, DestroyParticles, initSound,
           destroySound, stopOnCollideContainer, stopOnCollideCreature);
    FIELDS(rotate, destroyOnHit, destroyOnHitCreature, removeRotator, customRotationOnStop, destroyDelay, obstacles,
           debuffOnHit, faction, ParentCircleOfSpheresController, ParentController, direction);
}

void ArrowForTrap::InitDontRotate(Vec2 dir) {
    rotate = false;
    direction = dir;
}

void ArrowForTrap::InitDontRotate(Ref<SceneObject> target) {
    InitDontRotate(target ? target->Position2D() - Position2D() : Owner()->Right());
    if (target) _target = target;
}

void ArrowForTrap::OnCreate() {
    rigid = GetComponent<Body>();
}

void ArrowForTrap::OnEnable() {
    Play(initSound, kFarSound);
}

void ArrowForTrap::OnPhysicsStep() {
    if (!rigid) return;
    if (_target) {
        Home();
    } else {
        rigid->SetVelocity((rotate ? Owner()->Right() : direction.XY()) * speed * Time::kStep);
    }
    if (destroyArrows) SwatProjectile();
}

// A homing projectile points along its y axis.
void ArrowForTrap::Home() {
    const Vec2 toTarget = _target->Position2D() - Position2D();
    if (toTarget.SqrLength() < kHomingEndsSqrDistance) {
        // With rotate off, the next steps follow the last heading kept in direction, at full speed
        // rather than 0.7 of it.
        _target = {};
        return;
    }
    // Turns by a fraction per step, 0.2 of the way at a step of 0.02 s. The blend is not
    // normalised again, so a sharp turn also slows the projectile.
    const Vec2 heading = Lerp(Owner()->Up(), toTarget.Normalized(), Time::kStep * kHomingRate);
    direction = heading;
    Owner()->SetAngle(heading.Angle() - kQuarterTurn);
    rigid->SetVelocity(heading * speed * kHomingSpeed * Time::kStep);
}

void ArrowForTrap::SwatProjectile() {
    const Ref<Collider> found = Physics::OverlapCircle(Position2D(), kSwatRadius, kProjectileLayers);
    const Ref<ArrowController> arrow = found ? found->GetComponent<ArrowController>() : nullptr;
    if (!arrow || arrow->parent == faction) return;
    Destroy(arrow->Owner());
    RestInRing(ParentCircleOfSpheresController ? ParentCircleOfSpheresController
                                               : GetComponentInParent<CircleOfSpheresController>());
}

void ArrowForTrap::OnTriggerEnter(Ref<Collider> other) {
    // An earlier contact may have hidden it already, and a hidden projectile must not strike
    // again.
    if (other->IsTrigger() || !IsActiveAndEnabled()) return;
    const Ref<Creature> victim = CreatureOf(other);
    if (victim && victim->NetConfirm()) {
        if (HitCreature(other, *victim)) EndAtCreature(*victim);
    } else if (obstacles.Contains(other->Owner()->Layer())) {
        EndAtObstacle();
    }
}

bool ArrowForTrap::HitCreature(Ref<Collider> collider, Creature& victim) {
    if (victim.Immortal || victim.faction == faction) return false;
    if (damage >= 1) {
        const float plain = damage + (usePercentDamage ? victim.HP_max() * kShareOfHealth : 0);
        // The cap applies only where the tower rule does not. With damage 10, the percentage on
        // and 20 health, 10 + 2 = 12 is cut to 7; with 200 health, 30 stays below the cap of 70
        // and counts in full.
        const std::optional<float> amount = !ignoreTowerMod && AreEmpowered()
                                                ? WithTowerRule(victim, plain)
                                                : std::min(plain, victim.HP_max() * kMostShareOfHealth);
        // No amount means the hit does not count: no debuff, no splash, and the flight goes on.
        if (!amount) return false;
        Hurt(victim, *amount);
    }
    if (debuffOnHit) victim.AddEffect(debuffOnHit);
    return exploration ? Splash(collider) : HitCarried(collider);
}

bool ArrowForTrap::Splash(Ref<Collider> struck) {
    // Integer division, so damage 5 splashes 2.
    const int splashDamage = damage / 2;
    for (const Ref<Collider>& collider : Physics::OverlapCircleAll(Position2D(), kSplashRadius)) {
        const Ref<Creature> bystander = CreatureOf(collider);
        if (bystander && collider != struck) Hurt(*bystander, static_cast<float>(splashDamage));
    }
    if (!stopOnCollideCreature) return false;
    if (!ParentCircleOfSpheresController) return true;
    RestInRing(ParentCircleOfSpheresController);
    // The ring has already put the sphere to rest, so the caller must not end it a second time.
    return false;
}

bool ArrowForTrap::HitCarried(Ref<Collider> collider) const {
    const Ref<Container> container = collider->GetComponent<Container>();
    // A creature whose collider carries an ArrowForTrap does not stop the flight unless
    // destroyOnHitCreature is set.
    if (!container) return destroyOnHitCreature || !collider->GetComponent<ArrowForTrap>();
    container->SetDamage(1, true, false, {});
    return stopOnCollideContainer;
}

void ArrowForTrap::Hurt(Creature& victim, float amount) {
    // The last assignment wins: the controller is named as source before the ring, and the ring
    // before the projectile itself.
    HitSource source = this;
    if (ParentCircleOfSpheresController) source = ParentCircleOfSpheresController;
    if (ParentController) source = ParentController;
    victim.SetDamage({.dmg = amount, .notPlayerDamage = true, .source = source});
}

void ArrowForTrap::EndAtCreature(Creature& victim) {
    if (!destroyOnHitCreature && (removeRotator || damage < 1)) return;
    ShowEnd(kNearSound);
    if (destroyOnHitCreature) return Remove();
    // Becomes a child of the victim, so that it moves along with it.
    Owner()->SetParent(victim.Owner());
    Stick();
}

void ArrowForTrap::EndAtObstacle() {
    ShowEnd(kFarSound);
    if (destroyOnHit) return Remove();
    if (const Ref<AutoRotateObject> spin = removeRotator ? GetComponentInChildren<AutoRotateObject>() : nullptr) {
        // Below 1, HitCreature skips the damage and EndAtCreature lets the weapon pass.
        damage = 0;
        Destroy(spin);
    }
    if (!IsZero(customRotationOnStop) && Owner()->ChildCount() > 0)
        Owner()->Child(0)->SetLocalAngle(customRotationOnStop.z);
    if (const Ref<Collider> tip = GetComponent<Collider>()) {
        // Disabled before its removal, so that no further contact counts even if Destroy takes
        // effect later.
        tip->SetEnabled(false);
        Destroy(tip);
    }
    Stick();
}

void ArrowForTrap::Stick() {
    if (rigid) rigid->SetVelocity({});
    // Emptying rigid also ends homing and swatting, because OnPhysicsStep returns early without
    // it.
    Destroy(std::exchange(rigid, {}));
    if (destroyDelay > 0) Destroy(Owner(), destroyDelay);
}

// Offline it is only hidden, so that a turret can fire it again.
void ArrowForTrap::Remove() {
    const Ref<NetEntity> entity = GetComponent<NetEntity>();
    // Having an entity is not enough: one that is not attached is hidden as well.
    if (entity && entity->IsAttached()) return Network::Destroy(Owner());
    Owner()->SetActive(false);
}

void ArrowForTrap::RestInRing(Ref<CircleOfSpheresController> ring) {
    // A projectile outside a ring has no timer to restart, but is hidden all the same.
    if (ring) ring->ResetTimer(this);
    ShowEnd(kNearSound);
    Owner()->SetActive(false);
}

void ArrowForTrap::Play(const Shared<AudioClip>& sound, float range) const {
    // Projectiles enabled while the scene is starting stay silent.
    if (SFXController::Instance && Scene::Age() > kSilentSecondsOfScene) {
        SFXController::Instance->PlaySFX(sound, Position2D(), 0, 1, range);
    }
}

void ArrowForTrap::ShowEnd(float soundRange) const {
    feedback::SpawnFor(kEndEffectSeconds, DestroyParticles, Position());
    Play(destroySound, soundRange);
}

// A client learns of the end only by the entity's removal.
void ArrowForTrap::OnDestroy() {
    const Ref<DungeonNetworkManager> run = DungeonNetworkManager::Instance;
    // No effect is spawned while the scene is being torn down or when no run is active, since the
    // removal then need not mean a hit.
    if (IsSceneEnding() || !GameManager::IsOnlineClient() || !GameManager::Instance || !run || !run->DungIsActive())
        return;
    feedback::SpawnFor(kClientEndEffectSeconds, DestroyParticles, Position(), Owner()->Angle());
}

}  // namespace gloam
