// The brain that every boss builds on: its level and scaling, health bar, target keeping, stagger and rewards, and the
// actions that boss animations call. Unlike other brains a boss drives itself, from its own physics step.
#pragma once

#include "game/ai/ai_controller.h"
#include "game/items/so_item_equip.h"

namespace gloam {

class BossNetworkCtrl_Pumpkinhead;
class Image;
class Label;
class PlayerController;
class TowerMod;
class TrapSpikesTrigger;
class UO_Door;

// A side of the boss's own picture.
enum class GlobalDirection { Up, Right, Down, Left };

class BossAI : public AIController {
public:
    // The shares of its own damage and health that a level adds.
    struct Growth {
        float damage = 0;
        float health = 0;
    };

    static inline Ref<BossAI> InstanceOnFloor;

    // What it is
    bool isHero = false;  // a champion among a floor's monsters, which has no arena and dies like them
    bool canBeStunned = true;
    bool NotGetArrows = false;  // projectiles do not stick in it
    int lvlMod = 0;
    GlobalDirection forwardDirection = GlobalDirection::Up;
    SO_ItemEquip::Genders gender = SO_ItemEquip::Genders::He;
    std::vector<Ref<TrapSpikesTrigger>> damageZones;
    float containersDamageModifier = 1;
    Ref<SceneObject> bloodPrefab, dustPrefab;
    std::vector<Ref<SceneObject>> dustSpawnPoints;  // one for each leg

    // Its panel; the heads-up display's unless it brings its own.
    Ref<Image> hp1, hp2;
    Ref<Label> textName;

    // What its death does
    std::vector<Ref<SceneObject>> ActiveOnDeath, DeactiveOnDeath;
    std::vector<Ref<UO_Door>> OpenAllOnDeath;
    bool KillEveryoneOnDeath = true;
    std::vector<Shared<TowerMod>> dropModsList;

    // The fight
    bool FightStarted = false;
    Ref<Mob> mob;
    Ref<PlayerController> targetPC;  // whom it falls back on when it senses nobody
    Vec2 targetPosition;
    float nextAgr = 0, nextPois = 0, archNext = 0, nextSpawn = 0;
    int maxSpawns = 4;
    float spawnCD = 1.5f;
    std::vector<Ref<SceneObject>> spawned;
    bool spawnersActive = false;
    float dmg_limit = 35;  // the strain at which it staggers; grows each time
    float dmg_limit_curValue = 0;

    // Level and scaling (boss_ai_level.cpp)
    void CheckHero();
    // Does nothing on a peer that does not decide for the boss.
    void Initialize();
    static int GetLvl(bool isHero);
    static Growth GrowthAt(int level, bool isHero);
    bool TryInitTower();
    // What follows a boss's name: nothing at first, then " II", " III" and so on.
    static std::string LvlStr(int lvl);

    // The fight (boss_ai.cpp)
    void OnCreate() override;
    void OnFirstFrame() override { CheckHero(); }
    void OnFrame() override { DecayDamageLimit(); }
    void OnDestroy() override;
    void OnCollisionEnter(const Collision& /*collision*/) override {}
    Ref<BossNetworkCtrl_Pumpkinhead> NetEntityBoss() const;
    void SetNetEntityBoss(Ref<BossNetworkCtrl_Pumpkinhead> partner) { netEntity_ = partner; }
    bool NetConfirm() const;
    void StartFight();
    // The first call also shows the panel, unless the boss is a champion.
    void UpdateStatsUI();
    void ShowPanel(bool shown);
    void CheckOtherTargets();
    // Opens a physics step: the creature's upkeep, then the choice of a target. False when there is none.
    bool BeginStep();
    // True when the boss staggers now.
    bool AddDamageLimitValue(float value);
    void DecayDamageLimit();
    // Forgets the summons that are dead or gone.
    void UpdateList();
    void ActivateSpawners(bool enable);
    // Runs once, however often it is called.
    void OnDeath() override;
    // A boss's body keeps the type that it was given.
    void ChangeRigidType(int /*type*/) {}

    // After every hit, for a boss that answers hits.
    virtual void OnGetDamage() {}
    virtual bool CanBlock() const { return false; }
    // A hit on the boss's magic shield, if it has one.
    virtual void SetDamageShield(float /*dmg*/) {}

    // Actions, most of them animation events (boss_ai_actions.cpp)
    void PushEveryone();
    void PushEveryone(float radius, float pushPower, float damage);
    void PushFront();
    void DamageFront(float damageMod);
    void RotateToTarget(GlobalDirection dir, float speedModifier = 1);
    void RotateToPoint(Vec3 point, GlobalDirection dir, bool useLerp, bool ignoreStaing);
    void ShakeScene(float value);
    void ShakeSceneLong(float value);
    void RemoveArrowsFromBody();
    void SpawnDust(int legIndex);
    void SpawnDust(Vec2 position);
    void SpawnDustForward();
    void SpawnDustAll();
    void PlayerSFX_Footstep();
    void SpawnBlood(Vec3 position, float angle);

protected:
    // What a boss's death adds on every peer, after the arena has opened.
    virtual void OnDefeated() {}
    // On a client the boss arrives from the host made from its template, while the arena's own copy, which the scene
    // furnished with its objects, stands aside inactive. This takes those objects over from that copy.
    virtual void FurnishFrom(const BossAI& standIn);

    static Ref<Character> LocalHero();
    // The stored level of the hero that is being played.
    static int HeroRealLevel();
    bool HealthBelow(float share) const;
    bool HealthAbove(float share) const;
    // Makes a reward richer by the boss's level.
    void Enrich(Ref<SceneObject> container) const;

private:
    void ChooseLevel();
    void FillHealth() const;
    void TakeOverFromStandIn();
    void TakeHudPanel();
    void PickNearestSensed();
    void OpenArena();
    void ShowLocalRewards() const;
    void Shove(Vec2 centre, float radius, Vec2 from, float strength, float damage, float critical);
    void Quake(float rumble, float rumbleSeconds, float seconds, float value);

    mutable Ref<BossNetworkCtrl_Pumpkinhead> netEntity_;
    bool defeated_ = false;
};

}  // namespace gloam
