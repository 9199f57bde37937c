/*
 * Each physics step compares the clock with timeNext and, once that has passed, fires a volley
 * through Arch. The volley takes its projectiles from a ring of spares or spawns them through
 * CustomNetwork. The ring is filled only in OnCreate and only offline, so an empty one means that
 * each shot is spawned. poolIndex keeps its place between volleys, so the spare fired longest ago
 * is the next to go.
 */
#include "game/world_objects/trap_arrow.h"

#include "game/combat/arrow_controller.h"
#include "game/coop/custom_network.h"
#include "game/core/c.h"
#include "game/core/game_manager.h"
#include "game/world_objects/arrow_for_trap.h"
#include "platform/replication/network.h"

namespace gloam {
namespace {

// Three muzzles share 18 spares, so a projectile is taken back after six volleys, even if it is
// still in flight.
constexpr int kPooledPerMuzzle = 6;
constexpr float kHomingLaunch = 0.1f;

// One that sticks somewhere has lost its body, and is about to be destroyed.
bool CanFlyAgain(Ref<SceneObject> projectile) {
    if (!projectile) return false;
    const Ref<ArrowForTrap> arrow = projectile->GetComponent<ArrowForTrap>();
    // A spare that was never enabled has no body yet either, so WasCreated tells it from an arrow
    // that has lost its body.
    return !arrow || !arrow->WasCreated() || arrow->rigid;
}

}  // namespace

REFLECT(TrapArrow, Component) {
    FIELDS(Arrow, timeOffset, timeOffsetAlt, arrowPositions, timeNext, enablePooling, useAltOffset, arrowController,
           customDamage, customTarget);
    METHODS(Arch);
}

void TrapArrow::OnCreate() {
    // Turns the authored delay into a moment on the clock, which OnPhysicsStep compares against.
    timeNext += Time::Now();
    if (!enablePooling || Network::IsConnected()) return;
    while (Count(arrowsPool) < Count(arrowPositions) * kPooledPerMuzzle) arrowsPool.push_back(MakeSpare());
}

// Never enabled until it is fired, so it makes no sound before.
Ref<SceneObject> TrapArrow::MakeSpare() const {
    return InstantiateWith(Arrow, {}, [](SceneObject& spare) { spare.SetActive(false); });
}

void TrapArrow::OnPhysicsStep() {
    // A timeOffset of 0 or less turns the timer off, and volleys then come only from calls to
    // Arch.
    if (GameManager::IsOnlineClient() || timeOffset <= 0 || Time::Now() <= timeNext) return;
    Arch();
    // The interval is chosen before the flag flips: with 2 and 0.5, and the flag off at first, the
    // waits after the volleys run 2, 0.5, 2, 0.5.
    timeNext = Time::Now() + (useAltOffset ? timeOffsetAlt : timeOffset);
    if (timeOffsetAlt != 0) useAltOffset = !useAltOffset;
}

void TrapArrow::Arch() {
    if (GameManager::IsOnlineClient() && !arrowsPool.empty()) return;
    // Spares made before a connection began are left alone while it lasts.
    const bool pooled = !arrowsPool.empty() && !Network::IsConnected();
    for (const Ref<SceneObject>& muzzle : arrowPositions) {
        const Ref<SceneObject> projectile =
            pooled ? TakeFromPool() : CustomNetwork::Instantiate(Arrow, muzzle->Position(), muzzle->Angle());
        Aim(*projectile, *muzzle);
        projectile->SetActive(true);
        if (!pooled && arrowController && customTarget) SendAfterTarget(*projectile->GetComponent<ArrowController>());
    }
}

Ref<SceneObject> TrapArrow::TakeFromPool() {
    Ref<SceneObject>& slot = arrowsPool[poolIndex];
    poolIndex = (poolIndex + 1) % Count(arrowsPool);
    if (!CanFlyAgain(slot)) slot = MakeSpare();
    // It may still be active from its last flight. Switching it off here lets Arch move it while
    // inactive and then enable it afresh.
    slot->SetActive(false);
    return slot;
}

void TrapArrow::Aim(SceneObject& projectile, const SceneObject& muzzle) const {
    projectile.SetPosition(muzzle.Position());
    // The angle is measured from the turret and not from the muzzle, so all projectiles of a
    // volley fly parallel.
    projectile.SetAngle(customTarget ? (customTarget->Position2D() - Position2D()).Angle() : muzzle.Angle());
}

void TrapArrow::SendAfterTarget(ArrowController& projectile) const {
    const Vec2 direction = (customTarget->Position2D() - Position2D()).Normalized();
    projectile.Init({.direction = direction * kHomingLaunch, .parent = c::Factions::Monster, .dmg = customDamage});
    // Halves the projectile's own value, so this must run once per projectile; Arch calls it only
    // for newly spawned ones.
    projectile.followingForce /= 2;
    projectile.followTarget = customTarget;
}

}  // namespace gloam
