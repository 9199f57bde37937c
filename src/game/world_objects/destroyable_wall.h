// A block of wall that can be knocked out, which turns its cell into floor.
#pragma once

#include "game/world_objects/custom_health_sprite.h"
#include "game/world_objects/spawn_on_destroy.h"
#include "platform/scene/scene.h"

namespace gloam {

class AudioClip;
class SO_Item;
class SpriteRenderer;

class DestroyableWall : public Component {
public:
    using CustomHealthSprite = gloam::CustomHealthSprite;

    float HP = 1;
    std::vector<CustomHealthSprite> destrStates;
    Ref<SceneObject> damageParticles, destroyParticles;
    Ref<SpriteRenderer> SR;
    std::vector<Shared<AudioClip>> SFX_OnHit, SFX_OnDestroy;

    // What may come out of it. Pickups use up `maxLoot` before items do.
    int maxMobs = 0;
    float spawnChance_mob = 0;
    std::vector<Ref<SceneObject>> spawnOnDestroy_mobs;
    int maxLoot = 0;
    float spawnChance_loot = 0;
    std::vector<Ref<SceneObject>> spawnOnDestroy_loot;
    std::vector<Shared<SO_Item>> spawnOnDestroy_lootItems;

    // Counts only when the attacker stands close.
    void SetDamage(float damage, Vec3 sourcePosition, bool ignoreSpawnOnDestroy);
    void SpawnOnDestroy();

    void OnCreate() override;

private:
    void Break(bool releases);
    void ReleaseMonster();
    void Throw(Ref<SceneObject> pickup);
};

}  // namespace gloam
