// The brain of every fighting creature that no player steers: monsters, pets, summons and, through BossAI, bosses.
// Nothing drives it but its keeper (the scene manager, a hero, a spawner or a summoner), who calls FixedUpdateTick
// every physics step. What it does is decided by its behaviour flags. Distances named `sqr...` are squared.
#pragma once

#include <bitset>
#include <optional>

#include "game/actors/controller.h"
#include "game/ai/ai_behaviors.h"
#include "game/core/c.h"
#include "platform/physics/physics.h"
#include "platform/replication/network.h"

namespace gloam {

class AI_Tag;
class AudioClip;
class LineRenderer;
class Mob;
class PathAgent;
class RangeTrigger;
class WorldGrid;

class AIController : public Controller {
    // What every step reads, whatever the creature does, comes first, right after what the controller's step reads:
    // the state that the step keeps for itself, then the fields that it asks after. A crowd's brains so take few cache
    // lines each.

    // The last look along a line, kept for the rest of its physics step: the brain asks about its target more than
    // once a step.
    struct Sight {
        double step = -1;
        Vec2 from;
        Vec2 to;
        bool breakablesToo = false;
        bool blocked = false;
    };

    // A component of whatever the brain looks at, searched for again only when that changes or lacked one: the brain
    // asks after its target's every step, and a hero has many components to search.
    template <class T>
    struct PartOf {
        Ref<SceneObject> object;
        Ref<T> part;

        Ref<T> In(const SceneObject& other) {
            if (!part || object != &other) {
                object = Ref<SceneObject>(&other);
                part = other.GetComponent<T>();
            }
            return part;
        }
    };

    // The lists as bits while a tick runs, which asks after them many times. Between ticks anything may write the
    // lists; during one only Add and Remove do, and they keep the bits.
    struct FlagBits {
        std::bitset<64> behaviors;
        std::bitset<64> extras;
    };

    // HasTarget's whole test, for a target that may be gone or a game online.
    bool CheckTarget();

    mutable Sight sight_;
    // The last line that a wall stopped, which a brain that keeps looking at the same target sees stopped still while
    // neither end has moved farther than the line went into the wall; or the last that passed a wall, which it sees
    // pass that wall still while neither end has moved as far as the line kept from the wall.
    mutable Physics::LineMemory lineMemory_;
    mutable PartOf<Creature> targetCreature_;
    mutable PartOf<Controller> targetController_;
    std::optional<FlagBits> tickFlags_;
    Vec3 oldPos_;
    float checkNext_ = 0;

public:
    using BEHAVIORS = AIBehavior;
    using ADDITIONAL_BEHAVIORS = AIExtraBehavior;
    using BEHAVIORS_INVOKABLE = AIInvokable;

    std::vector<BEHAVIORS> behaviorsList;
    std::vector<ADDITIONAL_BEHAVIORS> additional_behaviorsList;
    bool selectedForDebug = false;
    bool firstTarget = false;  // has ever had a target
    Ref<PathAgent> _ai;        // found when enabled, as the trigger is; each may be missing
    Ref<RangeTrigger> trigger;
    Ref<SceneObject> _target;
    Ref<SceneObject> secondTarget;  // the coin that a pet fetches
    Ref<SceneObject> followTarget;  // the owner of a pet, summon or charmed creature
    float pursuitDistance = 10;
    float curUseSkillTime = 0;  // no skill starts before this
    // Of the walking, the beam and the charge
    bool escapeFromFloor = false;
    float speed_battleTactics = 1;
    bool oncePerUpdateAI = true;  // an attack may still be chosen in this step
    std::vector<Ref<SceneObject>> spawnList;
    bool continusAttack = false;  // the beam is on
    Ref<LineRenderer> LR;         // the beam's line
    float RA_mainCD = 10;         // the charge's; ordinary running waits for this too
    bool runAttack = false;       // it charges

    // What it is
    bool autoAddToGM = false;  // joins the scene manager's monsters when enabled
    bool isSummoned = false;
    bool defaultAttackAnimation = false;  // swings as fast as a hero

    // Found when enabled; each may be missing.
    Ref<WorldGrid> WG;
    std::vector<Ref<AI_Tag>> aiComponents;
    bool onEnableFinished = false;

    // Targets
    float agrRange = 5;
    bool wasAttackedFromPlayer = false;
    float notPlayerKiller_HP = 15;  // percent of a hero's health at which he is spared

    // Walking
    Vec2 targetPos;  // where it roams or retreats to; zero for nowhere
    Vec2 startPosition;
    float startRotation = 0;
    float startPosDistance = 0.5f;  // squared; this near to the start is home
    bool b_returnHome = false;
    bool b_walkable = false;
    float _walkableChance = 0.12f;  // of setting out, per idle step
    float nextWalk = 0;
    bool walkAnyway = false;  // until `nextWalk`, even with no hero near
    LayerMask NotMovementZone;
    bool battleTactics = true;  // a shooter backs away
    bool forcedBattleTactics = false;
    Ref<SceneObject> stairs;
    float teleportCooldown = 0;
    Ref<SceneObject> customRunGo;  // a piece of the trail that a burrower leaves
    std::vector<Ref<SceneObject>> customRunList;

    // Skills
    float useSkillCD = 1.5f;
    float spawnNext = 0;  // nor a summons or cast before this
    float spawnTimeOffset = 10;
    Ref<SceneObject> spawnedGo;
    int arrowsLimit = 1;
    std::vector<Shared<Buff>> MagicBuffsList;
    std::vector<Shared<Debuff>> MagicDebuffsList;
    float shieldDownNext = 0;
    float shieldCD = 0;
    float defaultAnimSpeed = 0;
    float rotateSpeedOld = 0;

    // Area fire and explosions
    Ref<SceneObject> explorationGo;
    Ref<SceneObject> childParticleFire;
    bool explorateAll = true;  // hurts its own side too
    float explorateRange = 3;
    bool fireEffect = false;

    // The beam: a ray, or with `CA_range` a circle, `CA_distance` ahead.
    float CA_timeOffset = 0.2f;
    bool CA_setDamage = true;
    std::vector<Shared<Debuff>> CA_Debuffs;
    Ref<SceneObject> CA_effectGO;
    Ref<SceneObject> CA_effectGO_End;
    float CA_range = 0;
    float CA_distance = 1;
    RoutineHandle CA;

    // The charge
    float RA_distance = 10;  // squared; it needs this much of a run-up
    float RA_collisionDamage = 5;
    float RA_collisionCrit = 10;
    float RA_maxTime = 6;
    Shared<Debuff> RA_stanOnWallRun;
    Shared<AudioClip> RA_OnWallSFX;
    float RA_timer = 0;
    RoutineHandle RA;

    // Mind control
    bool friendly = false;
    c::Factions oldFaction = c::Factions::Human;
    Ref<SceneObject> particle;
    RoutineHandle control_IE;

    // In line, as a brain asks dozens of times a step; within its step the answer is one bit of the lists' copy.
    [[gnu::always_inline]] bool Has(BEHAVIORS flag) const {
        if (tickFlags_ && IsBit(flag)) [[likely]]
            return tickFlags_->behaviors[Bit(flag)];
        return ListHas(flag);
    }
    [[gnu::always_inline]] bool Has(ADDITIONAL_BEHAVIORS flag) const {
        if (tickFlags_ && IsBit(flag)) [[likely]]
            return tickFlags_->extras[Bit(flag)];
        return ListHas(flag);
    }
    void Add(BEHAVIORS flag) {
        if (Has(flag)) return;
        behaviorsList.push_back(flag);
        if (tickFlags_ && IsBit(flag)) tickFlags_->behaviors.set(Bit(flag));
    }
    void Add(ADDITIONAL_BEHAVIORS flag) {
        if (Has(flag)) return;
        additional_behaviorsList.push_back(flag);
        if (tickFlags_ && IsBit(flag)) tickFlags_->extras.set(Bit(flag));
    }
    void Remove(BEHAVIORS flag) {
        RemoveFirst(behaviorsList, flag);
        if (tickFlags_ && IsBit(flag)) tickFlags_->behaviors[Bit(flag)] = Contains(behaviorsList, flag);
    }
    void Remove(ADDITIONAL_BEHAVIORS flag) {
        RemoveFirst(additional_behaviorsList, flag);
        if (tickFlags_ && IsBit(flag)) tickFlags_->extras[Bit(flag)] = Contains(additional_behaviorsList, flag);
    }

    // Set-up and parts (ai_controller.cpp)
    void OnCreate() override;
    void OnEnable() override;
    void OnFirstFrame() override;
    void SetAutoAdd(bool autoAdd);
    void InitPetAfterLoad();
    // Empty when the monster has no such part.
    Ref<AI_Tag> TryGetAiComponent(BEHAVIORS_INVOKABLE kind) const;
    void InvokeAiComponent(int kind);

    // The step (ai_controller_tick.cpp)
    void FixedUpdateTick();
    void UpdateTick();
    void UpdateAnimator();

    // Senses (ai_controller_senses.cpp)
    void UpdateTarget();
    // Also forgets a target that is gone. In line offline, where an active target is one: the brains ask many times a
    // step.
    [[gnu::always_inline]] bool HasTarget() {
        return (_target && _target->ActiveInHierarchy() && !Network::IsConnected()) || CheckTarget();
    }
    // Looks around afresh; with `callToFind` those whom it finds do so too.
    void OverlapTargets(bool callToFind);
    void ResetTarget(float timeDelay);
    void ResetTargetFunction();

    // Movement (ai_controller_movement.cpp, ai_controller_idle.cpp)
    void MoveMain(Vec2 point, float sqrDistance, bool rotateMe);
    void MoveTo(Vec2 point);
    // True when it backs away from the point.
    bool CheckArcherTactics(Vec2 point, float sqrDistance, float angle);
    // True when something breakable stands right in front.
    bool ObstacleDestroyed();
    void EscapeFromFloor();
    // Leaves the floor alive: it no longer counts for clearing it, and no peer takes its going for a death.
    void LeaveFloor();
    void Walk(float sqrDistance);

    // The choice of an attack (ai_controller_attacks.cpp)
    void AI(float sqrDistance);
    void MagicEvent();

    // Attacks that last (ai_controller_beam.cpp, ai_controller_area_fire.cpp, ai_controller_charge.cpp)
    // Stops a running beam, else starts one if the target is in line and in reach.
    void UseContinusAttack(float angle, float sqrDistance);
    void EndContinusAttack();
    Routine ContinusAttackCoroutine();
    Routine AreaFireCoroutine();
    void StopAreaFireCoroutine();
    void RunAttack();
    void RunAttackEvent();
    Routine RunAttackCoroutine();
    void OnCollisionEnter(const Collision& collision) override;

    // Summons and what a death leaves (ai_controller_offspring.cpp)
    void UpdateSpawnedList();
    virtual void OnDeath();
    // Blows up at once, and leaves no reward.
    void AddExplosionOnDie();

    // Mind control (ai_controller_charm.cpp)
    void Control(Ref<SceneObject> marker, float time, Ref<SceneObject> wizard);
    void ControllOff();

protected:
    bool IsBoss() const;
    Vec2 Facing() const { return Owner()->Right(); }
    Vec2 Ahead(float distance) const { return Position2D() + Facing() * distance; }
    float AngleTo(Vec2 point) const { return AngleBetween(Facing(), point - Position2D()); }
    float SqrDistanceTo(Ref<SceneObject> object) const { return SqrDistance(Position(), object->Position()); }
    bool IsWalledOff(Vec2 point) const { return LineIsBlocked(point, false); }
    // By walls or by anything breakable.
    bool IsBlocked(Vec2 point) const { return LineIsBlocked(point, true); }
    bool SkillIsReady() const { return Time::Now() > curUseSkillTime; }
    void RestSkills(float seconds) { curUseSkillTime = Time::Now() + seconds; }
    float BodyRadius() const;
    // Whether the agent turns the body, or the brain does.
    void LetAgentTurn(bool agentTurns);
    void Halt();
    void Trace(const std::string& line) const;

    float obstDestTimer_ = 0;

private:
    bool LineIsBlocked(Vec2 point, bool breakablesToo) const;

    void FitAgent();
    void UpdateAgent();
    bool Think();
    void StayOnMap();
    void CarryOnCharging();
    bool Flees();
    void TurnOnFallenPetsOwner();
    float SqrDistanceOfInterest() const;
    void KeepUpWithOwner(float sqrDistance);
    void UpdateAnimatorSpeed();
    bool Fight(float sqrDistance);
    void Idle(float sqrDistance);
    void AttackContainers();

    bool Overlooks(const Creature& other) const;
    bool IsHidden(SceneObject& quarry) const;
    void NoticeFirstTarget();
    void Forget();

    void CloseIn(float sqrDistance);
    void StartRunning();
    void StopRunning();
    void SetBurrowed(bool burrowed);
    void ExtendTrail();
    void KeepRange(float sqrDistance);
    void GiveWay(float sqrDistance);
    void KeepAway(float sqrDistance);
    Vec2 PickRetreat() const;
    void BreakFreeIfStuck();
    bool Teleport(Vec2 point);

    void Roam();
    void ReturnHome(float sqrDistance);
    Vec2 PickRoamingPoint() const;
    bool FetchCoin();
    void LookForCoin();
    void FollowOwner(float sqrDistance);

    [[gnu::always_inline]] bool CanAct() { return HasTarget() && staing != 0; }
    bool SpareHero();
    bool StartCast(float sqrDistance);
    bool IsStillTurning(float angle);
    bool StartBreath(float angle, float sqrDistance);
    bool StartCharge(float angle, float sqrDistance);
    void StartLeap(float angle, float sqrDistance);
    bool IsShooter() const;
    bool ShootOrRetreat(int variant, float angle, float sqrDistance);
    void Shoot(int variant);
    void StartAreaFire(float sqrDistance);
    void FightHandToHand(int variant, float sqrDistance);
    void WorkShield();
    void LowerShield();
    void PrimeExplosion(float sqrDistance);

    std::vector<Ref<Collider>> BeamHits() const;
    void StrikeWithBeam(Collider& hit);
    void UpdateBeamLine();
    void Scorch(Collider& hit);
    void EndCharge();
    void CrashIntoWall();

    Ref<Mob> SpawnBeside(Ref<SceneObject> kind, int levelDivisor) const;
    void Summon();
    void TickSummons();
    void ReleaseBrood();
    void Split();

    Routine controlTime(float time, Ref<SceneObject> wizard);
    void ChangeSide(c::Factions faction);

    template <class Flag>
    static bool IsBit(Flag flag) {
        return Bit(flag) < 64;
    }
    template <class Flag>
    static size_t Bit(Flag flag) {
        return static_cast<size_t>(flag);
    }
    FlagBits BitsOfLists() const;
    [[gnu::noinline]] bool ListHas(BEHAVIORS flag) const { return Contains(behaviorsList, flag); }
    [[gnu::noinline]] bool ListHas(ADDITIONAL_BEHAVIORS flag) const { return Contains(additional_behaviorsList, flag); }

    Ref<SceneObject> spottedCoin_;
};

}  // namespace gloam
