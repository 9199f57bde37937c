// How a brain gets about in a fight: closing in, keeping its distance, burrowing, teleporting and fleeing.
#include "game/actors/actor_rules.h"
#include "game/actors/creature.h"
#include "game/actors/feedback.h"
#include "game/ai/ai_controller.h"
#include "game/combat/range_trigger.h"
#include "game/coop/creature_network_controller.h"
#include "game/core/game_manager.h"
#include "game/generation/generation.h"
#include "game/generation/generation_manager.h"
#include "game/world_objects/container.h"
#include "game/world_objects/object_helpers.h"
#include "platform/navigation/path_agent.h"
#include "platform/render/sprite_renderer.h"
#include "platform/replication/network.h"

namespace gloam {
namespace {

using enum AIBehavior;

// Turns a fighting creature's choice of distance into motion. CloseIn, KeepRange and KeepAway pick
// a point and a facing; most moves then pass through MoveMain, which settles who does the turning,
// to MoveTo, which teleports, steers the agent or moves the body directly. The pace is a product
// of shared factors such as speed_mod and speed_battleTactics, so a factor set by one method stays
// in force until another resets it. EscapeFromFloor uses the same path to reach the stairs, where
// LeaveFloor removes the creature.
constexpr float kAgentSpeedScale = 0.4f;
constexpr float kSqrAudibleSpeed = 0.1f;
constexpr float kSqrSteerFrom = 2;  // nearer than this it faces its target rather than its way
constexpr float kPuffSeconds = 1;

constexpr float kSqrRunFrom = 5;
constexpr float kSqrRunUntil = 1;
constexpr float kRunNeedsStamina = 3;
constexpr float kRunStaminaCost = 0.25f;
constexpr float kRunningPace = 1.85f;
constexpr float kBurrowingPace = 20;
constexpr float kRunningAnimSpeed = 1.2f;
constexpr float kRunRestSeconds = 6;
constexpr int kLongestTrail = 15;
constexpr float kSqrTrailGap = 0.2f;
constexpr float kTrailPiecesPerSecond = 20;

constexpr float kSqrGiveWayRange = 7;
constexpr float kSqrStepBackRange = 5;
constexpr float kGiveWayPace = 0.55f;
constexpr float kGiveWayStep = 1.5f;
constexpr float kAimTolerance = 15;
constexpr float kBackOffShare = 0.7f;  // of the squared radius of the senses
constexpr float kSqrPanicRange = 4;
constexpr float kSqrSafeRange = 8;
constexpr int kRetreatTries = 3;

constexpr float kSqrStuckStep = 0.0005f;
constexpr float kStuckCheckSeconds = 0.3f;
constexpr float kTeleportScatter = 1.3f;
constexpr float kTeleportRestSeconds = 3.5f;
constexpr float kTeleportRetrySeconds = 0.5f;
constexpr float kSqrAtStairs = 0.5f;

// Walking backwards is slow, and turning tail is not. At the exact bounds the pace stays as it was.
float BackOffPace(float sqrDistance, float angle, float current) {
    // Closeness outranks the angle: within 2 units the pace is 1.5 even straight backwards.
    // Farther off, 70 degrees gives 0.8 and 30 gives 0.6, while 3 keeps the current pace.
    if (sqrDistance < kSqrPanicRange) return 1.5f;
    if (angle > 85) return 1;
    if (angle > 65 && angle < 85) return 0.8f;
    return angle > 4 && angle < 65 ? 0.6f : current;
}

Ref<SceneObject> FindStairs() {
    const Ref<Generation> floor = GenerationManager::Instance ? GenerationManager::Instance->GEN : nullptr;
    // A floor without recorded stairs falls back on a search of the scene by tag, which may also
    // find nothing.
    return floor && floor->stairsOnThisFloor ? floor->stairsOnThisFloor : Scene::FindWithTag("Stairs");
}

}  // namespace

void AIController::CloseIn(float sqrDistance) {
    const bool rested = _creature->ST > kRunNeedsStamina && Time::Now() > RA_mainCD;
    // The two bounds are kept apart on purpose: a run starts beyond a squared distance of 5 and
    // ends below 1. In between the creature keeps doing what it did, so it does not flicker
    // between paces.
    if (!run && sqrDistance > kSqrRunFrom && rested && !Has(RUN_ATTACK)) {
        StartRunning();
    } else if (run && sqrDistance < kSqrRunUntil) {
        StopRunning();
    }
    MoveMain(_target->Position2D(), sqrDistance, true);
}

void AIController::StartRunning() {
    if (Has(CUSTOM_RUN)) SetBurrowed(true);
    speed_mod = Has(CUSTOM_RUN) ? kBurrowingPace : kRunningPace;
    animSpeed = kRunningAnimSpeed;
    // The stamina is paid once per run, at its start, and not for the time spent running.
    _creature->SetST_cur(_creature->ST - kRunStaminaCost);
    run = true;
}

void AIController::StopRunning() {
    // A burrowed creature is immortal and hidden, and this is the call that undoes both when the
    // run ends. CUSTOM_RUN must therefore not be removed in mid-run.
    if (Has(CUSTOM_RUN)) SetBurrowed(false);
    speed_mod = 1;
    animSpeed = 1;
    RA_mainCD = Time::Now() + kRunRestSeconds;
    run = false;
}

// Either way the last trail caves in, oldest piece first.
void AIController::SetBurrowed(bool burrowed) {
    // The delay grows with the index: the first piece goes at once, and the eleventh half a second
    // later.
    for (int piece = 0; piece < Count(customRunList); ++piece)
        Destroy(customRunList[piece], piece / kTrailPiecesPerSecond);
    customRunList.clear();
    _creature->Immortal = burrowed;
    if (_creature->heroSprite()) _creature->heroSprite()->Owner()->SetActive(!burrowed);
    // A charmed creature has to come up on the pets' layer, not on that of the mobs.
    Owner()->SetLayer(Layers::ByName(burrowed ? "MonNoBody" : friendly ? "Pets" : "Mobs"));
    feedback::SpawnFor(kPuffSeconds, rollParticles, Position());
}

void AIController::ExtendTrail() {
    // The oldest piece goes before a new one is added, so the trail holds 16 pieces at most.
    if (Count(customRunList) > kLongestTrail) {
        Destroy(customRunList.front());
        customRunList.erase(customRunList.begin());
    }
    const Ref<SceneObject> newest = customRunList.empty() ? nullptr : customRunList.back();
    // Pieces are set down only after about 0.45 units of travel, the root of 0.2, so a standing
    // creature does not pile them up.
    if (!customRunGo || (newest && SqrDistanceTo(newest) <= kSqrTrailGap)) return;
    customRunList.push_back(Instantiate(customRunGo, Position()));
}

void AIController::KeepRange(float sqrDistance) {
    const Vec2 enemy = _target->Position2D();
    const bool backsOff = CheckArcherTactics(enemy, sqrDistance, AngleTo(enemy));
    // Giving way fills the pause between attacks. Once nextAttack has passed, the creature holds
    // its ground to strike.
    if (!backsOff && sqrDistance <= kSqrGiveWayRange && _target && nextAttack > Time::Now()) GiveWay(sqrDistance);
    if (AngleTo(enemy) <= kAimTolerance) return;
    LetAgentTurn(false);
    Rotate(enemy - Position2D());
}

void AIController::GiveWay(float sqrDistance) {
    speed_mod = kGiveWayPace;
    const Vec2 here = Position2D();
    const Vec2 left = Owner()->Up();
    // Nearer than about 2.2 units it steps straight back. Otherwise it sidesteps, left before
    // right, and stays put when both sides are blocked.
    if (sqrDistance < kSqrStepBackRange) {
        MoveTo(Ahead(-kGiveWayStep));
    } else if (!IsBlocked(here + left * kGiveWayStep)) {
        MoveMain(here + left * kGiveWayStep, sqrDistance, false);
    } else if (!IsBlocked(here - left * 2)) {
        MoveMain(here - left * kGiveWayStep, sqrDistance, false);
    }
}

bool AIController::CheckArcherTactics(Vec2 point, float sqrDistance, float angle) {
    if (!trigger || !_ai) return false;
    const float sqrSenses = trigger->radius() * trigger->radius();
    if (selectedForDebug) {
        Trace(Format("CheckArcherTactics | battleTactics: {0}, forcedBattleTactics: {1}, _ai.enableRotation: {2},",
                     battleTactics, forcedBattleTactics, _ai->enableRotation) +
              Format("distance: {0}, trigger.radius: {1}, resultDistance: {2}", sqrDistance, trigger->radius(),
                     sqrSenses * 0.5f));
    }
    if (speed_move == 0 || !HasTarget() || Has(COMBAT_MELEE) || IsBoss()) return false;
    // The agent must have stopped turning itself first, or it would face the way it walks and the
    // creature could not back off while facing its enemy.
    if (!(battleTactics || forcedBattleTactics) || _ai->enableRotation) return false;
    // With a radius of 10 the squared senses are 100, so backing off begins below 70, at about 8.4
    // units.
    if (sqrDistance >= kBackOffShare * sqrSenses) return false;

    // This factor outlives the call. MoveMain puts it back to 1 when the tactics decline.
    speed_battleTactics = BackOffPace(sqrDistance, angle, speed_battleTactics);
    const Vec2 behind = Position2D() + (Position2D() - point).Normalized();
    if (IsBlocked(behind)) return false;
    MoveTo(behind);
    return true;
}

void AIController::KeepAway(float sqrDistance) {
    if (sqrDistance >= kSqrSafeRange) return;
    const Vec2 enemy = _target->Position2D();
    const bool cornered = sqrDistance < kSqrPanicRange;
    // A retreat point is kept for 0.4 to 0.8 seconds. Drawing one on every call would make the
    // creature jitter.
    if (cornered && Time::Now() > nextWalk) {
        targetPos = PickRetreat();
        nextWalk = Time::Now() + Random::Range(0.4f, 0.8f);
    }

    const bool retreats = !IsZero(targetPos);
    const Vec2 toEnemy = (enemy - Position2D()).Normalized();
    retreats ? MoveTo(targetPos) : Move(toEnemy);
    if (cornered || retreats) {
        RotateTo(cornered ? enemy : targetPos);
    } else {
        Rotate(toEnemy);
    }
}

Vec2 AIController::PickRetreat() const {
    // Candidates lie around a point one unit away from the enemy, 0.6 to 1.2 units off it in a
    // random direction. If each try is walled off, the zero result tells KeepAway that there is no
    // retreat.
    const Vec2 behind = Position2D() - (_target->Position2D() - Position2D()).Normalized();
    for (int attempt = 0; attempt < kRetreatTries; ++attempt) {
        const Vec2 aside = Random::InsideUnitCircle().Normalized();
        const Vec2 point = behind + aside * Random::Range(0.6f, 1.2f);
        if (!IsWalledOff(point)) return point;
    }
    return {};
}

void AIController::MoveMain(Vec2 point, float sqrDistance, bool rotateMe) {
    if (!_creature) return;
    const bool ignoresWalls = Has(NO_BODY) || Has(TELEPORTER);
    if (ignoresWalls && sqrDistance > std::sqrt(_creature->attackDistance + 0.4f * _creature->attackRange)) {
        // Off the graph the agent can cross walls. This branch returns early, so such a creature
        // gets neither the stuck check nor the archer's tactics here.
        if (_ai) _ai->constrainInsideGraph = false;
        LetAgentTurn(false);
        MoveTo(point);
        if (rotateMe) Rotate(point - Position2D());
        return;
    }

    // This must come before the move, since it compares the position with the one stored at the
    // end of an earlier call.
    BreakFreeIfStuck();
    // The agent turns the creature along its path when it is far off, follows someone, fetches
    // something or has a wall in between. Near a visible target the turning is left to the brain.
    LetAgentTurn(rotateMe && !runAttack && staing > 0 &&
                 (followTarget || sqrDistance > kSqrSteerFrom || secondTarget || IsWalledOff(point)));
    if (run && Has(CUSTOM_RUN)) {
        ExtendTrail();
        return MoveTo(point);
    }
    // When CheckArcherTactics returns true it has already given its own order to move, and a
    // second MoveTo would overwrite it.
    if (Has(COMBAT_MELEE) || !CheckArcherTactics(point, sqrDistance, AngleTo(point))) {
        speed_battleTactics = 1;
        MoveTo(point);
    }
    oldPos_ = Position();
}

void AIController::BreakFreeIfStuck() {
    // A creature that is slowed by half or held still is not stuck, and must not start hitting at
    // whatever is near.
    const bool hindered = speed_modSlowly <= 0.5f || staing <= 0;
    if (hindered || SqrDistance(Position(), oldPos_) >= kSqrStuckStep || Time::Now() <= obstDestTimer_) return;
    if (!Has(NO_BODY) && Has(COMBAT_MELEE) && ObstacleDestroyed()) Attack(attack::kWarriorSpeed1);
}

bool AIController::ObstacleDestroyed() {
    // Despite its name the method breaks nothing: it reports whether something breakable stands
    // ahead, and the caller then attacks. It also sets the timer, which limits the check to one
    // every 0.3 seconds.
    obstDestTimer_ = Time::Now() + kStuckCheckSeconds;
    for (const Ref<Container>& container : ComponentsAround<Container>(Ahead(0.5f), 0.15f, targets)) {
        if (!container->hide && !container->Master) return true;
    }
    if (!Has(AIExtraBehavior::CAN_DESTROY_WALLS)) return false;
    const Vec2 fist = Ahead((BodyRadius() + _creature->attackDistance) * Owner()->LocalScale().x);
    return static_cast<bool>(Physics::OverlapCircle(fist, _creature->attackRange, destrObstaclesLayer));
}

void AIController::MoveTo(Vec2 point) {
    // A failed teleport falls through to ordinary walking.
    if (Has(TELEPORTER) && HasTarget() && Teleport(point)) return;
    if (!_ai || !_ai->Enabled()) return Move((point - Position2D()).Normalized() * speed_mod);

    _ai->destination = point;
    // One zero factor stops the agent. During a beam, with staing at 0.22, speed_mod at 0.25,
    // speed_move at 5 and the others at 1, the result is 0.11.
    _ai->maxSpeed =
        staing * speed_modFloor * speed_battleTactics * speed_modSlowly * speed_mod * speed_move * kAgentSpeedScale;
    if (_ai->Velocity().SqrLength() > kSqrAudibleSpeed) MovementEffects();
}

bool AIController::Teleport(Vec2 point) {
    // The cooldown does not apply when the goal itself is blocked, because walking there would not
    // help.
    if (Time::Now() <= teleportCooldown && !IsBlocked(point)) return false;
    point += Scatter(kTeleportScatter);
    // The test is repeated because the scatter has moved the point, and an open goal can have a
    // blocked spot beside it.
    if (IsBlocked(point)) {
        teleportCooldown = Time::Now() + kTeleportRetrySeconds;
        return false;
    }
    feedback::SpawnFor(kPuffSeconds, rollParticles, Position());
    Owner()->SetPosition(point);
    feedback::SpawnFor(kPuffSeconds, rollParticles, Position());
    teleportCooldown = Time::Now() + kTeleportRestSeconds;
    return true;
}

void AIController::EscapeFromFloor() {
    if (!stairs) stairs = FindStairs();
    if (!stairs) {
        // Without stairs the plan is given up for good: the flag and both escape behaviours go.
        escapeFromFloor = false;
        Remove(ESCAPE_APPROACHING);
        Remove(ESCAPE_HEALTH);
        return;
    }
    const float sqrDistance = SqrDistanceTo(stairs);
    if (sqrDistance >= kSqrAtStairs) {
        // A long-armed creature would otherwise stop short of the steps.
        if (_ai) _ai->arrival = PathAgent::Arrival::exact;
        MoveMain(stairs->Position2D(), sqrDistance, true);
        return UpdateAnimator();
    }
    LeaveFloor();
}

void AIController::LeaveFloor() {
    // Leaving runs the same farewell as dying, so a charm ends and the offspring are dealt with.
    // The qualified name selects this class's version, not an override. Both it and the partner's
    // message need the creature, so the destruction comes last.
    AIController::OnDeath();
    GameManager::Instance->CheckMobsOnFloor(Owner(), true, true);
    if (const Ref<CreatureNetworkController> partner = _creature->NetEntityCreature()) partner->SendEvent_Escaped();
    Network::Destroy(Owner());
}

}  // namespace gloam
