/*
 * Sets a brain up when its creature is created, enabled and first stepped, and holds small helpers
 * that the rest of the brain shares. Enabling finds the parts on the body, fits the path agent to
 * its size and records the values at rest, such as the animation speed that area fire later
 * restores. The parts that can be invoked by kind are gathered only on the first frame, so a
 * lookup before then finds none.
 */
#include "game/ai/ai_controller.h"

#include "game/actors/mob.h"
#include "game/ai/ai_pet.h"
#include "game/ai/ai_tag.h"
#include "game/ai/bosses/boss_ai.h"
#include "game/combat/buff.h"
#include "game/combat/debuff.h"
#include "game/combat/range_trigger.h"
#include "game/core/game_manager.h"
#include "game/world/npc.h"
#include "platform/audio/audio_clip.h"
#include "platform/navigation/path_agent.h"
#include "platform/physics/physics.h"
#include "platform/render/line_renderer.h"

namespace gloam {

REFLECT(AIController, Controller) {
    FIELDS(behaviorsList, additional_behaviorsList, autoAddToGM, isSummoned, defaultAttackAnimation, selectedForDebug);
    FIELDS(agrRange, pursuitDistance, notPlayerKiller_HP, startPosDistance, _walkableChance, walkAnyway,
           NotMovementZone, battleTactics, forcedBattleTactics, customRunGo);
    FIELDS(useSkillCD, spawnTimeOffset, spawnedGo, arrowsLimit, MagicBuffsList, MagicDebuffsList);
    FIELDS(explorationGo, childParticleFire, explorateAll, explorateRange);
    FIELDS(CA_timeOffset, CA_setDamage, CA_Debuffs, CA_effectGO, CA_effectGO_End, CA_range, CA_distance);
    FIELDS(RA_distance, RA_mainCD, RA_collisionDamage, RA_collisionCrit, RA_maxTime, RA_stanOnWallRun, RA_OnWallSFX);
    METHODS(AddExplosionOnDie, InvokeAiComponent, ResetTargetFunction, RunAttackEvent, MagicEvent, UpdateTarget,
            SetAutoAdd);
}
REFLECT(AI_Pet, AIController) {}

namespace {

constexpr float kStopWithinReach = 0.8f;
constexpr float kSlowdownFactor = 1.6f;
constexpr float kDegreesPerTurnSpeed = 95;
constexpr float kHardyPoisonMax = 250;
constexpr float kHardyPetrificationMax = 150;

}  // namespace

// The authored wait before the first run counts from the start of the scene.
void AIController::OnCreate() {
    Controller::OnCreate();
    // Turns a wait in seconds into a moment on the clock. With 10 authored and a scene that began
    // at 300, the result is 310, so a creature created at 320 has no wait left.
    RA_mainCD += Time::Now() - Scene::Age();
}

void AIController::OnEnable() {
    trigger = GetComponentInChildren<RangeTrigger>();
    _ai = GetComponent<PathAgent>();
    if (_ai && !IsBoss() && !GetComponent<NPC>()) FitAgent();
    InitPetAfterLoad();
    defaultAnimSpeed = animSpeed;
    rotateSpeedOld = speed_rotate;
    RA_timer = Time::Now() + RA_maxTime;
    startPosition = Position2D();
    startRotation = Owner()->Angle();
    if (CA_effectGO) {
        LR = CA_effectGO->GetComponent<LineRenderer>();
        CA_effectGO->SetActive(false);
    }

    Controller::OnEnable();
    if (controlled) JoinFloor();

    const bool mindless =
        _creature && _creature->IsMobOfClass(MobClassess::undead) && _creature->IsMobOfRank(MobPriority::normal);
    // Ordinary undead do not back away from a target unless `forcedBattleTactics` is set; undead
    // of other ranks keep the authored value.
    if (mindless && !forcedBattleTactics) battleTactics = false;
    LetAgentTurn(false);
    if (Has(AIExtraBehavior::GOLD_COLLECT)) Owner()->SetTag("ItemsColllect");
    if (Has(AIExtraBehavior::POIS_RESIST)) {
        _creature->PoisonMax = kHardyPoisonMax;
        _creature->PertificationMax = kHardyPetrificationMax;
    }
    // Copies made at each enabling: adding or removing the flag later does not by itself change
    // them.
    b_returnHome = Has(AIBehavior::RETURN_HOME);
    b_walkable = Has(AIBehavior::WALKABLE);
    onEnableFinished = true;
}

void AIController::FitAgent() {
    const Ref<Creature> creature = GetComponent<Creature>();
    if (creature && GetComponent<CircleCollider>()) {
        const float scale = Owner()->LocalScale().x;
        // The collider's radius and the attack distance are unscaled, hence the factor. A radius
        // of 0.5, an attack distance of 1 and a scale of 2 give (0.5 + 1) * 2 * 0.8 = 2.4, a
        // little inside reach; slowing then starts at 2.4 * 1.6 = 3.84. Without a circle collider
        // the agent keeps its own stopping distance and radius.
        _ai->endReachedDistance = (BodyRadius() + creature->attackDistance) * scale * kStopWithinReach;
        _ai->radius = BodyRadius() * scale;
    }
    _ai->slowdownDistance = _ai->endReachedDistance * kSlowdownFactor;
    _ai->constrainInsideGraph = false;
    _ai->rotationSpeed = speed_rotate * kDegreesPerTurnSpeed * staing;
}

void AIController::OnFirstFrame() {
    if (_ai && _ai->Enabled()) _ai->ClearPath();
    aiComponents = GetComponents<AI_Tag>();
    for (const Ref<AI_Tag>& part : aiComponents) part->Initialize(this);
}

// Before enabling has finished this only stores the flag; afterwards it acts at once.
void AIController::SetAutoAdd(bool autoAdd) {
    autoAddToGM = autoAdd;
    if (onEnableFinished) JoinFloor();
}

void AIController::InitPetAfterLoad() {
    if (GameManager::Instance && GameManager::Instance->WG) WG = GameManager::Instance->WG;
}

// The first part of the kind wins, and parts that are gone by now are passed over.
Ref<AI_Tag> AIController::TryGetAiComponent(BEHAVIORS_INVOKABLE kind) const {
    for (const Ref<AI_Tag>& part : aiComponents) {
        if (part && part->GetBehavior() == kind) return part;
    }
    return {};
}

void AIController::InvokeAiComponent(int kind) {
    if (const Ref<AI_Tag> part = TryGetAiComponent(static_cast<BEHAVIORS_INVOKABLE>(kind))) part->Invoke();
}

bool AIController::IsBoss() const {
    return dynamic_cast<const BossAI*>(this) != nullptr;
}

// Not scaled by the object's size, which FitAgent applies itself; zero without a circle collider.
float AIController::BodyRadius() const {
    const Ref<CircleCollider> circle = _creature && _creature->coll ? _creature->coll : GetComponent<CircleCollider>();
    return circle ? circle->Radius() : 0;
}

// Both settings change together: while the agent does not turn the body, physics may not spin it
// either. Without an agent neither is touched.
void AIController::LetAgentTurn(bool agentTurns) {
    if (!_ai) return;
    _ai->enableRotation = agentTurns;
    if (rigid) rigid->freezeRotation = !agentTurns;
}

void AIController::Halt() {
    if (rigid) rigid->SetVelocity({});
}

void AIController::Trace(const std::string& line) const {
    Log::Info("{0}", line);
}

}  // namespace gloam
