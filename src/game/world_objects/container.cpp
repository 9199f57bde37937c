/*
 * Takes hits on a breakable container and shows their effects. SetDamage first plays the local
 * reaction, then under a tower rule the backfire, then reports the hit to the network, and last
 * calls SetDamagePrivat, which lowers hp only where IsDecidedHere is true. Reaction and backfire
 * both compare the hit with the hp still left, so they have to come before it is lowered.
 * OnFirstFrame prepares the loot and the link to the network, and ShowSecretTiles uncovers the
 * hidden room tied to the container.
 */
#include "game/world_objects/container.h"

#include <ranges>

#include "game/actors/actor_rules.h"
#include "game/actors/character.h"
#include "game/actors/creature.h"
#include "game/actors/feedback.h"
#include "game/combat/arrow_controller.h"
#include "game/combat/debuff.h"
#include "game/coop/container_network_controller.h"
#include "game/coop/custom_network.h"
#include "game/core/c.h"
#include "game/core/game_manager.h"
#include "game/core/prefabs_container_manager.h"
#include "game/generation/generation.h"
#include "game/items/so_item.h"
#include "game/world/npc.h"
#include "game/world/tower_mod.h"
#include "game/world_objects/object_helpers.h"
#include "platform/audio/audio_clip.h"
#include "platform/input/haptics.h"
#include "platform/physics/collider.h"
#include "platform/physics/figure.h"
#include "platform/physics/physics.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/replication/net_entity.h"
#include "platform/replication/network.h"

namespace gloam {
namespace {

// A hit of 4 with containerDestrEffect takes 12 hp.
constexpr float kWreckingFactor = 3;
constexpr LayerMask kSecretOverlays = LayerMask::Of({1});

constexpr float kHitParticleSeconds = 1;
// Squared: online, a hero less than 3 units away feels the hit.
constexpr float kFeltSqrDistance = 9;
constexpr float kRumbleIntensity = 0.22f;
constexpr float kRumbleSeconds = 0.15f;
constexpr float kShakeSeconds = 0.085f;
constexpr float kShakeStrength = 0.12f;

// The tower's exploding containers.
constexpr float kBackfireChance = 0.25f;
constexpr float kBackfireGap = 0.15f;
constexpr float kBackfireDamage = 5;
constexpr float kBlastSeconds = 2;
constexpr float kBlastRadius = 1;
constexpr float kBlastDamage = 8;

bool IsFeltAt(Vec3 position) {
    if (!Network::IsConnected()) return true;
    const Ref<Character> hero = GameManager::Instance->Player_Mine();
    return hero && SqrDistance(hero->Position(), position) < kFeltSqrDistance;
}

void ShootBackAt(const SceneObject& projectile) {
    // The projectile points along its right axis, so the fireball starts 0.15 units back on the
    // path it came by.
    const Vec2 back = -projectile.Right();
    const Ref<SceneObject> fireball =
        CustomNetwork::Instantiate(Registry().ammo_fireball_mini, projectile.Position2D() + back * kBackfireGap);
    if (!fireball) return;
    const Ref<ArrowController> flight = fireball->GetComponent<ArrowController>();
    flight->ignoreContainers = true;
    flight->Init({.direction = back, .parent = c::Factions::_NoFaction, .dmg = kBackfireDamage});
}

}  // namespace

REFLECT_ENUM(Container::ContainerType, Other, Destroyable, Box, Chest);

REFLECT(DamageSprites) {
    FIELDS(hp, sprite);
}

REFLECT(Container, Component) {
    FIELDS(hp, containerType, DestroyParent, hide, coffin, EDITOR_OBJECT, childIndex, Master);
    FIELDS(canBeDestroyedByTrap, canBarricadeArch, canAntiBarricadeArch, getDamageOnlyIfClose);
    FIELDS(price, coinsDrop, itemsList, maxCoins, maxTrashDrop, maxOtherDrop, maxSumDrop, minDropItems, itemDropMod,
           itemDrop100persent, dropItemsOnDestroy, ShowItemsSRs);
    FIELDS(explRange, AttackDebuff, DetachOnDestroy, DestroyedSpawnObjects, destrSpawnObj_chance, destrSpawnObj_count,
           destrSpawnObj_range, destrSpawnObj_autodestroy, checkNearestHiddenZone, secretRoomIndex,
           secretRoomAltOverlay);
    FIELDS(hideUnderWaterSprites, damageSprites, altReactionTransform, playDamageAnimation, DamageParticles,
           DestroyedParticles, DestroyedParticles2, particlesOnColliderPosition, DestroyObject_Sprites, sfx_OnHit,
           DestroySoundsArray, DestroySound);
}

void Container::OnFirstFrame() {
    if (EDITOR_OBJECT || !GameManager::Instance) return;
    CNC = GetComponent<ContainerNetworkController>();
    if (!CNC && Owner()->Parent()) CNC = Owner()->Parent()->GetComponent<ContainerNetworkController>();
    ScaleLoot();
    GenerateLoot();

    // Overlays set beforehand win; the search under the container only fills an empty list.
    if (!checkNearestHiddenZone || !secretRoomAltOverlay.empty()) return;
    const Ref<Collider> zone = Physics::OverlapPoint(Position2D(), kSecretOverlays);
    if (const Ref<SpriteRenderer> overlay = zone ? zone->GetComponent<SpriteRenderer>() : nullptr) {
        secretRoomAltOverlay = {overlay};
    }
}

bool Container::IsDecidedHere() const {
    // A container without a controller is decided by each peer for itself.
    return !Network::IsConnected() || !CNC || CNC->IsOwner();
}

void Container::SetDamage(float dmg, bool notPlayerDamage, bool containerDestrEffect, Ref<NetEntity> source) {
    if (EDITOR_OBJECT || hp <= 0) return;
    DamageReaction(dmg, notPlayerDamage);
    if (TowerMod::isActive(TowerMod::ModTypes::ContainersExplosion)) Backfire(dmg, source);
    if (Network::IsConnected() && CNC && !ReportHit(dmg, source)) return;
    SetDamagePrivat(dmg, false, containerDestrEffect);
}

void Container::Backfire(float dmg, Ref<NetEntity> source) {
    if (source && source->GetComponent<ArrowController>() && Chance(kBackfireChance)) ShootBackAt(*source->Owner());
    // Only a hit that uses up the remaining hp sets off the blast: with 10 left, 9 does not and 10
    // does.
    if (dmg < hp) return;
    feedback::SpawnFor(kBlastSeconds, Registry().particles_explosion, Position());
    feedback::PlayAt(Registry().sfx_explosion, Position2D());
    for (const Ref<Creature>& victim : ComponentsAround<Creature>(Position2D(), kBlastRadius)) {
        if (victim) victim->SetDamage({.dmg = kBlastDamage});
    }
}

// False when the hit is another peer's to report.
bool Container::ReportHit(float dmg, Ref<NetEntity> source) {
    // The projectile's owner reports its hit, so that one shot is not counted once per peer.
    if (source && source->IsAttached() && !source->IsOwner()) return false;
    const Ref<ArrowController> arrow = source && source->IsOwner() ? source->GetComponent<ArrowController>() : nullptr;
    // The projectile sticks in a container that survives the hit and is destroyed with a hit that
    // breaks it. One with returnToFather set is left alone.
    if (arrow && !arrow->returnToFather)
        dmg < hp ? arrow->Owner()->SetParent(Owner()) : Network::Destroy(arrow->Owner());
    CNC->SendEvent_Attack(dmg, source, childIndex);
    return true;
}

void Container::SetDamagePrivat(float dmg, bool /*notPlayerDamage*/, bool containerDestrEffect) {
    if (hp <= 0) return;
    // A peer that does not decide leaves hp alone and goes on to the hit sound; it does not reach
    // Break from here.
    if (IsDecidedHere()) hp -= containerDestrEffect ? dmg * kWreckingFactor : dmg;
    if (CNC) CNC->UpdateStateHP();
    if (hp <= 0 && IsDecidedHere()) return Break();
    feedback::PlayAt(sfx_OnHit, Position2D());
}

Vec3 Container::EffectPoint() const {
    const Ref<Collider> collider = particlesOnColliderPosition ? GetComponent<Collider>() : nullptr;
    return collider ? Vec3(collider->Center()) : Position();
}

void Container::DamageReaction(float damage, bool notPlayerDamage) {
    feedback::SpawnFor(kHitParticleSeconds, DamageParticles, EffectPoint());
    if (playDamageAnimation && !notPlayerDamage && IsFeltAt(Position())) {
        feedback::Impact(HapticPreset::lightImpact, kRumbleIntensity, kRumbleSeconds);
    }
    // One shake at a time: a second could take the displaced position for its rest and leave the
    // part there.
    if (playDamageAnimation && !shaked_) Start(Shake(kShakeSeconds, kShakeStrength));

    // Expects damageSprites sorted from high hp to low, since the search runs from the back. With
    // entries at 30, 20 and 10 and hp 15, 10 is too low and 20 is chosen. Without a match the
    // sprite stays as it is.
    const auto worstFirst = damageSprites | std::views::reverse;
    const auto look = std::ranges::find_if(worstFirst, [&](const DamageSprites& entry) { return entry.hp >= hp; });
    if (look != worstFirst.end()) GetComponentInChildren<SpriteRenderer>()->sprite = look->sprite;

    // A breaking hit is shown here at once, without waiting for the peer that decides.
    if (damage < hp) return;
    if (CNC) CustomNetwork::DisableReaction(CNC->Entity());
    ShowBreaking(Audience::thisPeer, EffectPoint(), Owner()->Angle());
}

Routine Container::Shake(float time, float str) {
    if (EDITOR_OBJECT) co_return;
    // A source of its own, so that shaking draws nothing from other random sequences.
    static RandomSource tremble;
    const Ref<SceneObject> part = altReactionTransform ? altReactionTransform : Owner();
    const Vec3 rest = part->LocalPosition();
    shaked_ = true;
    // Ends early when the container breaks or time stands still, as a stopped clock would never
    // reach the end.
    for (const float end = Time::Now() + time; hp > 0 && Time::Now() < end && Time::Scale() > 0;) {
        const float x = tremble.Range(-str, str);
        part->SetLocalPosition(rest + Vec3{x, tremble.Range(-str, str)});
        co_await EndOfFrame();
        // Put back after each frame, so the offsets do not add up and the part ends where it
        // began.
        part->SetLocalPosition(rest);
    }
    shaked_ = false;
}

void Container::ShowSecretTiles(bool shakeCamera) {
    const Ref<Generation> generator = CurrentGenerator();
    if (secretShown_ || !generator || (secretRoomAltOverlay.empty() && secretRoomIndex == -1)) return;
    // Set only once there is a generator and something to show, so a call made too early does not
    // use up the single showing.
    secretShown_ = true;
    if (secretRoomAltOverlay.empty()) return generator->ShowSecretRoom(secretRoomIndex, shakeCamera);
    generator->ShowSecretRoom(secretRoomAltOverlay, shakeCamera);
}

}  // namespace gloam
