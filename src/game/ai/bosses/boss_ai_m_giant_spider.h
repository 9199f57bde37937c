// The giant spider roams her lair between waypoints, spitting webs, and now and then closes in. Once hurt she keeps
// at her prey, and climbs out of sight to drop on it. Her front is her down axis.
#pragma once

#include "game/ai/bosses/duellist.h"
#include "platform/animation/state_behaviour.h"
#include "platform/common/curve.h"

namespace gloam {

class Waypoints;

class BossAI_M_GiantSpider : public Duellist {
public:
    enum class States { MoveArena_lookWaypoint, MoveArena_lookTarget, MoveArena_lookTargetSlow, AttackMelee, _end };

    static constexpr float jumpToWP_time = 1;

    std::vector<Ref<Waypoints>> waypoints;
    Ref<SceneObject> archPoint;
    std::vector<Ref<Collider>> legs;
    Curve jumpCurve;  // the share of the remaining way that one step of a jump covers, by the time since take-off
    std::vector<Ref<TrapSpikesTrigger>> attackTriggers;
    std::vector<Ref<SceneObject>> webPositions, webPositionsMini;
    Ref<SceneObject> webPrefab;
    std::vector<Shared<AudioClip>> sfx_hitGroundSound, sfx_webArrow, sfx_spawnWeb;
    Shared<AudioClip> sfx_fallSound, sfx_secondPhaseScream;

    States curState = States::_end, prevState = States::_end;
    float nextStateTimer = 0;
    bool secondPhase = false;
    Ref<Waypoints> prevWaypoint, currentWaypoint;
    GlobalDirection moveDirection = GlobalDirection::Up;
    float changeDirectionTimer = 0;
    float nextDushTimer = 0;
    bool jumpToWaypoint = false;
    float jumpToWaypointProgress = 0;  // the time of the take-off
    float nextJumpTimer = 0;
    bool jumpHideState = false;
    float jumpHideTimer = 0;
    float nextJumpAndHide = 0;
    std::vector<Ref<Collider>> allColliders;

    BossAI_M_GiantSpider() : Duellist(GlobalDirection::Down) {}

    // The fight (boss_ai_m_giant_spider.cpp)
    void OnFirstFrame() override;
    void FurnishFrom(const BossAI& standIn) override;
    void OnPhysicsStep() override;
    void OnGetDamage() override;
    void Attack360();

    // Animation events (boss_ai_m_giant_spider_events.cpp)
    void JumpToWaypoint_Start();
    // The clip that calls this shows the turn.
    void TurnAbout() { Owner()->Rotate(180); }
    void AttackEvent_Dist();
    void SpawnWeb();
    void SpawnWebMini();
    void SpawnDust(int legIndex);
    void SpawnDustAll();
    void PlaySFX_SecondPhaseScream() const;
    void PlaySFX_SpawnWeb() const;

private:
    void ChangeState();
    void EnterSecondPhase();
    // Acts out the current state, and gives the angle that she still has to turn.
    float Behave(const Sighting& prey);
    void MoveToWaypoint(const Sighting& prey);
    void AttackOnTheMove(const Sighting& prey);
    void FightCloseUp(const Sighting& prey);
    void Circle();
    bool TryDush(GlobalDirection direction);
    void Attack_Jump();
    void Attack_Melee_F();
    void Attack_Melee_F_TwoLegs();

    void JumpToWaypoint();
    void Fly();
    void JumpAndHide();
    void JumpAndHideFinish();

    void SpitWeb(float sideways);
    Routine LayWebs(std::vector<Ref<SceneObject>> spots, float leastSeconds, float mostSeconds);

    RoutineHandle webs_, miniWebs_;
};

// Gives a creature that was pinned for a landing its body back when the state is left.
class MB_RestoreBody : public StateBehaviour {
public:
    void OnStateExit(Ref<Animator> animator, const AnimatorStateInfo& state, int layer) override;
};

}  // namespace gloam
