/*
 * Brings down one wall cell together with the beam in front of it. On its first frame the beam
 * works out the cell and then switches off the colliders of the wall block; later Container::Break
 * calls DestroyVoid, which hurts what is in range, removes tile and block, and throws particles
 * and debris at both places. The cell in positionInt ties the two together, so TakeOverWall must
 * have set it first.
 */
#include "game/world_objects/destroy_wall_beam.h"

#include <ranges>

#include "game/actors/actor_rules.h"
#include "game/actors/controller.h"
#include "game/actors/creature.h"
#include "game/generation/generation.h"
#include "game/player/camera_controller.h"
#include "game/world_objects/object_helpers.h"
#include "game/world_objects/trap_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"

namespace gloam {
namespace {

constexpr float kHeroDamage = 1;
constexpr float kCriticalChance = 10;
constexpr float kContainerDamage = 10;
constexpr float kDebrisChance = 0.75f;
constexpr float kDebrisAroundBeam = 1.5f;
constexpr float kDebrisAroundWall = 1.25f;
constexpr float kShakeSeconds = 0.12f;
constexpr float kShakeStrength = 0.2f;

}  // namespace

REFLECT(DestroyWall_Beam, Component) {
    FIELDS(particlesOnDestroy, spawnObjectsCount, spawnOnDestroy, targetsLayer, range, pushPower,
           damagePercentFromMaxHP, damageDefault);
}

// The wall behind a beam can only be brought down through the beam.
Routine DestroyWall_Beam::TakeOverWall() {
    // A beam at (5, 3) whose Right is (1, 0) gets the cell (4, 3). It is set before the wait,
    // which lasts until the generator has its cache of walls.
    positionInt = RoundToCell(WallPoint());
    while (!CurrentGenerator() || !CurrentGenerator()->HasObjectsOnWallCache()) co_await EndOfFrame();
    const Ref<SceneObject> block = CurrentGenerator()->GetDestroyableWallsCache(positionInt);
    if (!block) co_return;
    for (const Ref<Collider>& collider : block->GetComponentsInChildren<Collider>()) collider->SetEnabled(false);
}

void DestroyWall_Beam::DestroyVoid() {
    // Crush can break a container whose Break leads back here, so the flag goes up before anything
    // else.
    if (std::exchange(collapsed_, true)) return;
    const std::vector<Ref<Collider>> below = Physics::OverlapCircleAll(Position2D(), range, targetsLayer);
    for (const Ref<Collider>& collider : below | std::views::reverse) {
        // An earlier Crush may already have destroyed this one.
        if (collider) Crush(collider);
    }
    if (const Ref<Generation> generator = CurrentGenerator()) {
        generator->DestroyTile(positionInt.x, positionInt.y);
        // The block has to be fetched before its cache entry is removed.
        Destroy(generator->GetDestroyableWallsCache(positionInt));
        generator->RemoveDestroyableWallsCache(positionInt);
    }
    if (particlesOnDestroy) {
        Instantiate(particlesOnDestroy, Position());
        Instantiate(particlesOnDestroy, WallPoint());
    }
    // The default count of 4 makes 8 tries at 75%, about 6 pieces in all.
    for (; !spawnOnDestroy.empty() && spawnObjectsCount > 0; --spawnObjectsCount) {
        ScatterDebris(Position2D(), kDebrisAroundBeam);
        ScatterDebris(WallPoint(), kDebrisAroundWall);
    }
    if (CameraController::Instance) CameraController::Instance->ShakeAll(kShakeSeconds, kShakeStrength, false);
}

void DestroyWall_Beam::Crush(Ref<Collider> collider) {
    const Ref<Creature> victim = CreatureOf(collider);
    // Whatever is not a creature is treated as a possible container.
    if (!victim) return TrapObject::DamageContainer(collider, kContainerDamage);
    if (victim->ctrl) victim->ctrl->PushMeFromPoint(Position2D(), pushPower);
    // With 200 maximum health a hero is dealt 1 + 20 = 21 and another creature 30 + 20 = 50.
    const float damage =
        (victim->AsHero() ? kHeroDamage : damageDefault) + victim->HP_max() * damagePercentFromMaxHP / 100;
    victim->SetDamage({.dmg = damage,
                       .critical = kCriticalChance,
                       .notPlayerDamage = true,
                       .source = this,
                       .strAttack = true,
                       .ignoreShield = true});
}

void DestroyWall_Beam::ScatterDebris(Vec2 centre, float radius) const {
    if (!Chance(kDebrisChance)) return;
    const Ref<SceneObject> piece = PickOne(spawnOnDestroy);
    const Vec2 point = centre + Random::InsideUnitCircle() * radius;
    Instantiate(piece, point, RandomAngle());
}

}  // namespace gloam
