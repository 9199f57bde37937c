// The motor and attack layer beside every fighting Creature: movement, facing, targets, knock-back, the dispatch of
// attacks by index, and the class skills that animations call. PlayerController drives it for heroes and AIController
// for everything else.
#pragma once

#include "game/actors/skill_variants.h"
#include "game/items/item_types.h"
#include "game/world_objects/floor_surface_types.h"
#include "platform/animation/animator_parameter.h"
#include "platform/scene/scene.h"

namespace gloam {

class AIController;
class Animator;
class ArrowController;
class Buff;
class Character;
class Creature;
class Debuff;
class IEffect;
class Body;
namespace Physics {
struct LineMemory;
}  // namespace Physics
class Sprite;

// Set by every dispatched attack and read by its hit event.
struct AttackModifiers {
    float attackDamageMod = 1;
    float attackStunningMod = 1;
    float rangeMod = 1;
    float attackDistanceMod = 1;
    float attackSpeedMod = 1;
    int multiArch = 1;
    int arrowThroughs = 1;
    bool stunAttack = false;
};

// The variant chosen for each button, and the level of every variant. The warrior's block levels and the wizard's
// shield level are fields of Creature; `warSpec3` here is the level of walking behind the shield.
struct HeroSkills {
    WarriorSkillsSpeed warriorSkill_Speed{};
    WarriorSkillsStrength warriorSkill_Strength{};
    WarriorSkillsSpecial warriorSkill_Special{};
    ArcherSkillsSpeed archerSkill_Speed{};
    ArcherSkillsStrength archerSkill_Strength{};
    ArcherSkillsSpecial archerSkill_Special{};
    WizardSkillsSpeed wizardSkill_Speed{};
    WizardSkillsStrength wizardSkill_Strength{};
    WizardSkillsSpecial wizardSkill_Special{};
    HunterSkillsSpeed hunterSkill_Speed{};
    HunterSkillsStrength hunterSkill_Strength{};
    HunterSkillsSpecial hunterSkill_Special{};
    BerserkerSkillsSpeed bersSkill_Speed{};
    BerserkerSkillsStrength bersSkill_Strength{};
    BerserkerSkillsSpecial bersSkill_Special{};
    NecromSkillSpeed NecroSPD{};
    NecromSkillStrength NecroSTR{};
    NecromSkillSpecial NecroSPEC{};

    float warSpAtck1 = 1, warSpAtck2 = 1, warSpAtck3 = 1;
    float warStrAtck1 = 1, warStrAtck2 = 1, warStrAtck3 = 1;
    float warSpec3 = 1;
    float archSpAtck1 = 1, archSpAtck2 = 1, archSpAtck3 = 1;
    float archStrAtck1 = 1, archStrAtck2 = 1, archStrAtck3 = 1;
    float archSpec1 = 1, archSpec2 = 1, archSpec3 = 1;
    float wizSpAtck1 = 1, wizSpAtck2 = 1, wizSpAtck3 = 1;
    float wizStrAtck1 = 1, wizStrAtck2 = 1, wizStrAtck3 = 1;
    float wizSpec1 = 1, wizSpec2 = 1;
    float huntSpAtck1 = 1, huntSpAtck2 = 1, huntSpAtck3 = 1;
    float huntStrAtck1 = 1, huntStrAtck2 = 1, huntStrAtck3 = 1;
    float huntSpec1 = 1, huntSpec2 = 1, huntSpec3 = 1;
    float bersSpAtck1 = 1, bersSpAtck2 = 1, bersSpAtck3 = 1;
    float bersStrAtck1 = 1, bersStrAtck2 = 1, bersStrAtck3 = 1;
    float bersSpec1 = 1, bersSpec2 = 1, bersSpec3 = 1;
    float necrSpAtck1 = 1, necrSpAtck2 = 1, necrSpAtck3 = 1;
    float necrStrAtck1 = 1, necrStrAtck2 = 1, necrStrAtck3 = 1;
    float necrSpec1 = 1, necrSpec2 = 1, necrSpec3 = 1;
};

// Where one skill level is stored.
struct SkillLevelKey {
    const char* key;
    float HeroSkills::*field;
    const char* fieldName;
    int untrained;
    WeaponTypes loadedFor;
};
// In the order of the packed text.
std::span<const SkillLevelKey> SkillLevelKeys();

class Controller : public Component, public AttackModifiers, public HeroSkills {
public:
    // Attacks; their timing is among what every step reads, at the end.
    float slowlyChance = 0;
    float defenceDebuffChance = 0;
    float stealthDamageMod = 1;
    float explRadius = 1.5f;
    Ref<SceneObject> ExplClouds, RollClouds, rollParticles;
    Shared<Debuff> AttackDebuff, SlowlyDebuff;

    // Companions
    std::vector<Ref<SceneObject>> SpawnedMobs;
    std::vector<Ref<SceneObject>> Pets;
    bool specPressed = false;
    float specTimePress = 0;
    bool specTimeDestroyed = false;  // this hold of the special button has dismissed a summon

    // Warrior
    Shared<Buff> shield_Mirror, shield_PushOnDamage, shield_UndeadStun, shield_DamageMod;
    Shared<Debuff> BloodDebuff;
    Ref<ArrowController> shieldThrowTemp;
    bool blockWasPressed = false;
    // Archer
    Ref<SceneObject> arrowGo;
    bool stealth = false;
    // Wizard
    Ref<SceneObject> fireball, lightball, lightsword, darkFlame, healParticles, fireExpl, wizShield, controlParticles;
    bool wizPoison = true;
    Shared<Sprite> ctrl_icon;
    Shared<Buff> ctrl_effect;
    Ref<AIController> controlledMob;
    RoutineHandle _wizFireCoroutine;
    // Hunter
    Ref<SceneObject> arrowGoSlowly, arrowGoKnive, hunterSignParticles;
    Shared<Debuff> hunterSignDebuff;
    // Berserker
    Shared<Buff> BersRage, BersCombatMad, BersVampHP;
    Ref<SceneObject> BersMoveToTargetTrail;
    RoutineHandle rotateAttackCor, bersMoveToTargetCoroutine;
    // Necromancer
    std::vector<Ref<SceneObject>> necroArrows, Skeletons, SkeletonArchers, Zombies;
    Ref<SceneObject> necroFire, necroSoul, necroRune_Spawner, necroRune_Blood, necroRune_Ressurection, NecrCurrentRune;
    Shared<Debuff> mp_seal;
    RoutineHandle _necroHealCoroutine;
    bool necrBreathActive = false;

    // Life cycle (controller.cpp)
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;
    virtual void OnDamage() {}  // after a hit that the creature survives
    virtual void ResetOnGetDamage() {}
    void ChangeControlled(bool value) { controlled = value; }
    // Empty unless the creature is a hero.
    Ref<Character> Hero() const;
    bool IsPlayer() const;
    bool IsBlocking() const;
    bool IsMagicShieldUp() const;
    // Projectiles are network entities while a session is connected.
    static bool networkArrowSpawn();

    // Motor (controller_motor.cpp)
    void Move(Vec2 direction);
    void MoveFromNet(Vec2 direction);
    void MovementEffects();
    Vec2 Direction() const;
    void UpdateSpeedModifier(float value);
    bool IsLockAttacks() const { return _lockAttacks; }
    void Staing(float mod);

    // Facing and targets (controller_targeting.cpp)
    void Rotate(Vec2 direction);
    void RotateTo(Vec2 position);
    void RotateToTarget(bool rotate);
    void SetTarget(Vec2 offset = {});
    void UpdTarget(Vec2 offset = {});
    // With `checkOnlyView` breakable obstacles count too.
    bool ObstacleToTarget(Vec2 point, bool checkOnlyView) const;
    // The same, for one who asks along nearly the same line again and again.
    bool ObstacleToTarget(Vec2 point, bool checkOnlyView, Physics::LineMemory& memory) const;

    // Knock-back and contact (controller_knockback.cpp)
    void PushMe(float str);
    void PushMeRPC(float str);
    void PushMeFromPoint(Vec2 point, float str);
    void PushMeFromPointRPC(Vec2 point, float str);
    void OnCollisionEnter(const Collision& collision) override;

    // Attack dispatch (controller_attack.cpp); the indexes are in skill_variants.h
    void Attack(int index);
    void AttackRPC(int index);
    void NoMana();
    bool HasShieldToThrow() const { return !shieldThrowTemp; }
    // Lowers an exhausted magic shield, online by casting it again so that every peer sees it.
    void DropMagicShield();
    // For a fallen hero, whose buttons are no longer heard.
    void EndHeldSkills();

    // Companions (controller_companions.cpp)
    const std::vector<Ref<SceneObject>>& GetPets() const { return Pets; }
    // The creatures of the summons, then of the pets.
    std::vector<Ref<Creature>> Companions() const;
    void UpdateTick();
    void UpdateSpawnedMobsList();
    void HealPets();
    void HealPets(float value);
    void AddEffect_Pets(Shared<IEffect> effect);
    void RemoveEffect_Pets(Shared<IEffect> effect);
    void Pets_OverlapTargets();

    // Skill variants and levels (controller_skill_levels.cpp)
    int ChosenVariant(SkillButton button) const;  // 0..2, of the hero's class
    void ChooseVariant(SkillButton button, int variant);
    int SkillLevel(SkillButton button) const;  // of the chosen variant
    void SetSkillLevel(SkillButton button, int level);
    int curSkillLvl_Spd() const { return SkillLevel(SkillButton::speed); }
    int curSkillLvl_Str() const { return SkillLevel(SkillButton::strength); }
    int curSkillLvl_Spec() const { return SkillLevel(SkillButton::special); }
    void LoadPrefs();
    static std::string GetPlayerPrefsForRPC();
    void LoadPlayerPrefs_RPC(const std::string& value);

    // The class skills. Buttons start an animation; its events, named here too, then hit and pay.
    // Melee, block and blast (combat/controller_melee.cpp, controller_warrior.cpp)
    void AttackEvent(float mod);  // 1 for a speed attack, more for a strength attack
    void CheckWallSparks();
    void Block(bool press);
    void BlockWasPressed(bool value) { blockWasPressed = value; }
    void ShieldThrowReturns();
    void ShieldThrowGet();
    void ExplosionEvent(int index);

    // Bows and crossbows (combat/controller_shots.cpp)
    void ArchEvent(float mod);
    void ArchToAnyDirectionEvent();
    Ref<ArrowController> SpawnArrow(Vec2 arrowPos, Vec2 direction, float damage, bool addPush = false,
                                    bool addPowerShootTrail = false, Ref<SceneObject> arrowGoCustom = {});
    void HUNTER_MultiArch(int count);
    void PlayBowSFX();

    // Archer (combat/controller_archer.cpp)
    void ArchSpecial(bool press);
    void ChangeAlpha();
    void ToggleStealth();
    void AlphaOff();
    void BackRollEvent(float speed);
    // What `speed_mod` is between animations, given the skills that are being held.
    float StanceSpeed();

    // Hunter (combat/controller_hunter.cpp)
    void HunterAttack();
    void HunterSpecial(bool press);
    void FrontRollEvent(float speed);
    void ThrowKnives();
    void HunterSign();

    // Wizard (combat/controller_wizard.cpp)
    void WizEvent(int index);
    void WizSpecial(bool press);
    Routine FireTimedDamage(float cooldown);
    void AnimHyperArmorState(bool state) { hyperArmor = state; }

    // Berserker (combat/controller_berserker.cpp)
    void BersRotateAttackLoop(bool press);
    void BersMoveToTargetAttack();
    void DisableBersTrail();
    void BersSpecFunction(bool press);
    void BersSpecAddHP(float hpMax);
    void CheckBerserkerSpecials(float hpMax);

    // Necromancer (combat/controller_necromancer.cpp, controller_summons.cpp)
    void Necr_SpeedShot();
    void Necr_AttackSpd_Health(bool press);
    Routine NecroHealCoroutine(float cooldown);
    void Necr_StrAttack_RUNES();
    void Necr_CreateRune();
    void NecrSpecial(bool press);
    void Necr_SpawnPet();
    void CheckSpawnedWithSkillMobsCount(int maxMobs);
    void DismissWeakestSummon();
    static bool ListContainsMob(const std::vector<Ref<SceneObject>>& list, const Creature& mob);
    void SetSpawnedMobsPositions(bool addToUI);
    Vec2 GetPointNearby(float maxDistance, bool forwardOffset) const;
    void Pets_ResetTargets();

protected:
    // Registers a brain that asks for it with the scene manager.
    void JoinFloor();

    AnimatorParameter moveParameter_{"Move"};  // written in every step

private:
    static constexpr float kTrailAngle = -90;

    void TakeControlIfOwn();
    Routine WaitNet_OnEnable();

    float BlockingStride(Vec2& request);
    float HeroSpeedBonus(Character& hero, Vec2 request);
    void UpdateRunning(const Character& hero, Vec2 request);
    void ShoveAside(float strength);
    void AnimateMovement();

    void StartPush(std::function<Vec2()> velocity);
    Routine Push(std::function<Vec2()> velocity);
    void Ram(Creature& victim);

    int RedirectedAttack(int index) const;
    void FinishAttack(int index);

    float stepNext_ = 0;
    float stepNextParticles_ = 0;
    RoutineHandle push_;

public:
    // What every step reads lies last, beside the fields of the brain that derives from this, so that a crowd's
    // controllers each take few cache lines.
    // Cached when the component is enabled.
    Ref<Body> rigid;
    Ref<Animator> anim;
    Ref<Creature> _creature;
    Ref<SceneObject> attackTrail;
    bool controlled = false;  // this peer drives the actor
    bool hyperArmor = false;

    // Motor. All the speed factors multiply.
    float speed_move = 8;
    float speed_mod = 1;        // skills and animation states
    float speed_modFloor = 1;   // the surface underfoot
    float speed_modSlowly = 1;  // slowing effects
    float runSpeed = 1;
    float staing = 1;  // the action factor: at 0 the actor can neither move, turn nor attack
    float speed_rotate = 10;
    float animSpeed = 1;
    FloorSurfaceTypes ignoreSurface = FloorSurfaceTypes::Ground;
    bool canMove = true;
    bool canRotate = true;
    bool run = false;
    bool anim_directionalMove = false;
    bool damageOnColliderEnter = false;
    float stepTime = 0.45f;
    float stepTimeParticles = 0.3f;

    // Targets
    float attackRotateRange = 2;
    Ref<SceneObject> target;
    Ref<Creature> playerTarget;
    LayerMask targets;
    LayerMask obstaclesLayer;
    LayerMask destrObstaclesLayer = LayerMask::Of({25});

    // Attacks
    float nextAttack = 0;
    bool _lockAttacks = false;
};

}  // namespace gloam
