/*
 * Lets a wall be chipped away, change its looks and finally burst, releasing monsters and loot.
 * OnCreate prepares it: in a generated dungeon its place on the floor may harden it or end its
 * breakability, and its looks are sorted by health. SetDamage then counts HP down and at 0 goes to
 * Break, which clears the tile, spawns what was inside and destroys the object. Both kinds of loot
 * draw on maxLoot.
 */
#include "game/world_objects/destroyable_wall.h"

#include "game/actors/actor_rules.h"
#include "game/actors/creature.h"
#include "game/actors/feedback.h"
#include "game/ai/ai_controller.h"
#include "game/coop/custom_network.h"
#include "game/core/c.h"
#include "game/core/game_manager.h"
#include "game/core/locations.h"
#include "game/generation/generation.h"
#include "game/items/item_drop.h"
#include "game/items/so_item.h"
#include "game/world_objects/custom_health_sprite.h"
#include "game/world_objects/object_helpers.h"
#include "game/world_objects/spawn_on_destroy.h"
#include "platform/audio/audio_clip.h"
#include "platform/physics/collider.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"

namespace gloam {
namespace {

constexpr float kReachSqrDistance = 2.5f;
constexpr float kChipGap = 0.4f;
constexpr float kChipSeconds = 1;
constexpr float kRubbleSeconds = 10;
constexpr float kReleaseScatter = 0.3f;
constexpr float kLootThrow = 0.3f;

// Walls harden towards the edge of the floor, and the outermost ones cannot be broken.
constexpr int kSoftMargin = 8;
constexpr int kBreakableMargin = 5;
constexpr float kHardening = 1.5f;

// The axes differ at the edge: with a size of 100 and a margin of 8, x runs from 8 to 92 and y
// from 9 to 91.
bool IsInside(Vec2i cell, const Generation& floor, int margin) {
    return cell.x >= margin && cell.x <= floor.sizeX - margin && cell.y > margin && cell.y < floor.sizeY - margin;
}

}  // namespace

REFLECT(DestroyableWall, Component) {
    FIELDS(HP, destrStates, damageParticles, destroyParticles, SR, SFX_OnHit, SFX_OnDestroy, maxMobs, spawnChance_mob,
           spawnOnDestroy_mobs, maxLoot, spawnChance_loot, spawnOnDestroy_loot, spawnOnDestroy_lootItems);
}

void DestroyableWall::OnCreate() {
    const Ref<Generation> generator = CurrentGenerator();
    if (generator && GameManager::Instance && GameManager::Instance->locationType == LocationTypes::generatedDungeon) {
        const Vec2i cell = RoundToCell(Position2D());
        if (!IsInside(cell, *generator, kSoftMargin)) HP *= kHardening;
        if (!IsInside(cell, *generator, kBreakableMargin)) {
            // Without its colliders and this component the object stays as mere scenery, so the
            // looks need no sorting either.
            for (const Ref<Collider>& collider : GetComponentsInChildren<Collider>()) Destroy(collider);
            return Destroy(this);
        }
    }
    if (!SR) SR = GetComponentInChildren<SpriteRenderer>();
    // SetDamage relies on this rising order.
    std::ranges::stable_sort(destrStates, {}, &CustomHealthSprite::hpValue);
}

void DestroyableWall::SetDamage(float damage, Vec3 sourcePosition, bool ignoreSpawnOnDestroy) {
    // The limit applies to the squared distance, so hits count up to about 1.58 units from the
    // wall's position. A wall at 0 or less ignores further hits, which keeps Break to a single
    // run.
    if (HP <= 0 || SqrDistance(sourcePosition, Position()) > kReachSqrDistance) return;
    HP -= damage;
    if (HP <= 0) return Break(!ignoreSpawnOnDestroy);

    feedback::PlayAt(SFX_OnHit, Position2D());
    const Vec2 towardsSource = (sourcePosition.XY() - Position2D()).Normalized();
    feedback::SpawnFor(kChipSeconds, damageParticles, Position2D() + towardsSource * kChipGap);
    // The last match wins, which is the highest threshold still met: with looks at 10, 30 and 60
    // and 40 HP left, 10 is set and then 30. Below the lowest threshold the picture stays as it
    // was.
    for (const CustomHealthSprite& look : destrStates) {
        if (SR && look.hpValue <= HP) SR->sprite = look.sprite;
    }
}

void DestroyableWall::Break(bool releases) {
    const Vec2i cell = RoundToCell(Position2D());
    if (const Ref<Generation> generator = CurrentGenerator()) generator->DestroyTile(cell.x, cell.y);
    feedback::PlayAt(SFX_OnDestroy, Position2D());
    feedback::SpawnFor(kRubbleSeconds, destroyParticles, Position());
    if (releases) SpawnOnDestroy();
    Destroy(Owner());
}

void DestroyableWall::SpawnOnDestroy() {
    for (int i = 0; i < maxMobs && !spawnOnDestroy_mobs.empty(); ++i) {
        if (Chance(spawnChance_mob)) ReleaseMonster();
    }
    // The number of tries is copied first, as each piece thrown lowers maxLoot. The rest goes to
    // the items below: with a maxLoot of 3 and one piece thrown, they get 2 tries.
    for (int tries = spawnOnDestroy_loot.empty() ? 0 : maxLoot; tries > 0; --tries) {
        if (!Chance(spawnChance_loot)) continue;
        const Ref<SceneObject> kind = PickOne(spawnOnDestroy_loot);
        Throw(CustomNetwork::Instantiate(kind, Position2D() + Scatter(kReleaseScatter)));
        --maxLoot;
    }
    for (int tries = spawnOnDestroy_lootItems.empty() ? 0 : maxLoot; tries > 0; --tries) {
        if (!Chance(spawnChance_loot)) continue;
        const Ref<SceneObject> pickup = PickOne(spawnOnDestroy_lootItems)->CreateDrop();
        pickup->SetPosition(Position2D() + Scatter(kReleaseScatter));
        Throw(pickup);
    }
}

void DestroyableWall::ReleaseMonster() {
    const Ref<SceneObject> kind = PickOne(spawnOnDestroy_mobs);
    const Ref<SceneObject> object = CustomNetwork::Instantiate(kind, Position2D() + Scatter(kReleaseScatter));
    const Ref<Creature> monster = object->GetComponent<Creature>();
    const Ref<AIController> brain = object->GetComponent<AIController>();
    // Whatever side the prefab belongs to, the monster joins the Demons before the manager takes
    // it in and its targets are looked up.
    monster->faction = c::Factions::Demons;
    SpillBlood(*monster, object->Position());
    GameManager::Instance->AddMob(brain);
    brain->OverlapTargets(false);
}

void DestroyableWall::Throw(Ref<SceneObject> pickup) {
    const Ref<ItemDrop> drop = pickup->GetComponent<ItemDrop>();
    // A container's rolled loot gets DefInit alone, as it is hidden at first; here the pickup is
    // thrown at once.
    drop->DefInit(false);
    drop->Init(kLootThrow);
}

}  // namespace gloam
