// The Creature of every monster, pet and summon. Its set-up scales it to its level, may turn it into a variant (an
// "upper") and rolls its loot, which waits hidden until it dies.
#pragma once

#include "game/actors/creature.h"
#include "game/core/locations.h"
#include "game/world/location_data.h"
#include "game/world_objects/custom_health_sprite.h"

namespace gloam {

class ItemDrop;
class SO_Item;

class Mob : public Creature {
public:
    using MobPriority = gloam::MobPriority;
    using MobClassess = gloam::MobClassess;
    using MobUppers = gloam::MobUppers;

    static constexpr std::array kKillsForRank{1, 50, 200, 350, 500};

    MobClassess mobClass = MobClassess::animal;
    MobPriority mobPriority = MobPriority::normal;
    MobUppers upper = MobUppers::normal;
    bool upperWasUsed = false;
    bool isBigMonster = false;  // only a big monster has a small variant
    bool autoSetScale = true;
    bool autoSetLvl = false;
    bool useLevelBonuses = true;
    bool uncheckInGM = false;  // does not count for clearing the floor
    bool copyPerPeer = false;  // online every peer keeps a copy of its own, so it has no network entity on purpose
    int XP_price = 0;
    int Armor = 0;
    std::vector<bool> fem;  // by language: the name is feminine
    Shared<AudioClip> SeeTargetSound;
    std::vector<CustomHealthSprite> customSprites;
    std::vector<LocationData> locations;
    Locations mainLocation = Locations::CUSTOM_MAP;

    // Loot
    Ref<SceneObject> Coins;
    int maxLoot = 6;  // limit on the weight of the drops
    int minLoot = 0;  // least number of items and materials
    int _coinsDrop = 0;
    std::vector<Ref<ItemDrop>> dropHeals;
    std::vector<Shared<SO_Item>> dropTrash;
    std::vector<Shared<SO_Item>> dropItems;
    std::vector<Ref<SceneObject>> dropedGo;
    HitSource damageSourceTemp;  // the killer

    // Set-up (mob.cpp, mob_variants.cpp)
    void Init() override;
    void UseUppers();
    void GetUpper();
    void SetHeroCaptain();
    void InitializeSpawnedMob(float time);
    void AddToGM_RPC();
    void EnableShadows(bool active);
    void UpdateTargetProperties(bool selected, bool withTorch);
    bool IsFemale() const;
    std::string NameAs(MobUppers variant) const;
    std::string CreatureNameFull(bool showLvl) const;

    // Loot (mob_loot.cpp)
    int coinsDrop() const { return _coinsDrop; }
    void GenerateLoot();
    // For summons: their death gives no loot, score or experience.
    void StripOfRewards();
    void NormalizeCoins(const std::vector<Ref<ItemDrop>>& coinsList);

    // Death and the bestiary (mob_death.cpp)
    void Death() override;
    // The run score that the death of this monster gives this peer's heroes.
    void ScoreForHeroes();
    void OnGetDamage();
    // Ends a summon for good, even an immortal one.
    void Dismiss(const Hit& killingBlow);
    int Score() const;
    int Rank() const;
    // Records the floors of `location` whose monster lists (one per floor, in order) hold this template.
    void FindOnThisLocation(Locations location, const std::vector<std::vector<Ref<SceneObject>>>& floorLists,
                            const std::vector<Ref<SceneObject>>& anyFloor);

private:
    void ApplyLevel();
    void RaiseToNativeLevel();
    void ChooseVariant();
    void ScaleStats();
    void ScaleLootCounts();
    void ScaleSize();

    void LeaveTargetLocks();
    void RewardHeroes();
    void ShowDeath();
    void EndFight();
    void LeaveWorld();
    Routine KillDelay(float time);

    bool lootRolled_ = false;
};

}  // namespace gloam
