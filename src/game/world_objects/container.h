// A barrel, an urn or a chest that can be broken. It rolls its loot at its first frame and keeps it hidden until then.
// Online its owner rolls, counts the health and breaks it; the other peers only show their own hits.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class AudioClip;
class ContainerNetworkController;
class Debuff;
class NPC;
class NetEntity;
class SO_Item;
class Sprite;
class SpriteRenderer;

struct DamageSprites {
    int hp = 0;  // the look is shown from this health down
    Shared<Sprite> sprite;
};

class Container : public Component {
public:
    enum class ContainerType { Other, Destroyable, Box, Chest };

    float hp = 1;
    ContainerType containerType = ContainerType::Other;
    bool DestroyParent = false;
    bool hide = false;  // a hidden object, whose finding is announced
    bool coffin = false;
    bool EDITOR_OBJECT = false;
    int childIndex = -1;  // among the containers of one network controller
    Ref<NPC> Master;      // whose goods these are

    // What reaches it; those who deal the damage test these.
    bool canBeDestroyedByTrap = true;
    bool canBarricadeArch = false;      // projectiles pass when the shooter stands right behind it
    bool canAntiBarricadeArch = false;  // they pass unless he does
    bool getDamageOnlyIfClose = false;

    // Loot
    float price = 0;  // what it may be worth on the first floor
    std::vector<Ref<SceneObject>> coinsDrop;
    std::vector<Shared<SO_Item>> itemsList;
    int maxCoins = 5;
    int maxTrashDrop = 2;
    int maxOtherDrop = 1;  // equipment
    int maxSumDrop = -1;
    int minDropItems = 0;
    float itemDropMod = 0;  // shifts the odds from coins to items
    bool itemDrop100persent = false;
    bool dropItemsOnDestroy = true;                 // when off, breaking it ruins all but the coins
    std::vector<Ref<SpriteRenderer>> ShowItemsSRs;  // display the rolled items
    std::vector<Ref<SceneObject>> droped;

    // What else comes of breaking it
    float explRange = 0;
    Shared<Debuff> AttackDebuff;  // a poison that bursts out over `explRange`
    Ref<SceneObject> DetachOnDestroy;
    Ref<SceneObject> DestroyedSpawnObjects;
    float destrSpawnObj_chance = 1;
    int destrSpawnObj_count = 0;
    float destrSpawnObj_range = 0;
    bool destrSpawnObj_autodestroy = true;
    bool checkNearestHiddenZone = false;  // takes the overlay that it stands on
    int secretRoomIndex = -1;
    std::vector<Ref<SpriteRenderer>> secretRoomAltOverlay;

    // Looks and sounds
    std::vector<Ref<SpriteRenderer>> hideUnderWaterSprites;
    std::vector<DamageSprites> damageSprites;  // by falling health
    Ref<SceneObject> altReactionTransform;     // shakes in the container's place
    bool playDamageAnimation = true;
    Ref<SceneObject> DamageParticles, DestroyedParticles, DestroyedParticles2;
    bool particlesOnColliderPosition = false;
    std::vector<Shared<Sprite>> DestroyObject_Sprites;  // one of them stays on the floor for a while
    std::vector<Shared<AudioClip>> sfx_OnHit, DestroySoundsArray;
    Shared<AudioClip> DestroySound;

    Ref<ContainerNetworkController> CNC;

    // False on the copy of another peer's container.
    bool IsDecidedHere() const;

    // Being hit (container.cpp). `containerDestrEffect` triples the damage; `source` is the projectile or creature.
    void SetDamage(float dmg, bool notPlayerDamage, bool containerDestrEffect, Ref<NetEntity> source);
    void SetDamagePrivat(float dmg, bool notPlayerDamage, bool containerDestrEffect);
    void DamageReaction(float damage, bool notPlayerDamage);
    Routine Shake(float time, float str);
    void ShowSecretTiles(bool shakeCamera);

    // Loot (container_loot.cpp)
    void GenerateLoot();
    void NormalizeLootRPC();
    void ActivateDrop(Vec2 offset);
    // Takes the items out of the loot, and leaves the coins.
    void ClearDroplist(bool destroyObjects);

    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    enum class Audience { thisPeer, allPeers };

    void Backfire(float dmg, Ref<NetEntity> source);
    bool ReportHit(float dmg, Ref<NetEntity> source);
    Vec3 EffectPoint() const;

    // Breaking (container_breaking.cpp)
    void Break();
    void ReleaseStuckProjectiles();
    void CountFinding() const;
    void ShowBreaking(Audience audience, Vec3 point, float debrisAngle);
    void SpawnContents();
    void AngerMaster();

    void ScaleLoot();
    void ShowRolledItems();

    bool shaked_ = false;
    bool breakingShown_ = false;
    bool secretShown_ = false;
};

}  // namespace gloam
