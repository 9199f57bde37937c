/*
 * Drives the giant spider's fight, one physics step at a time. A flight to a waypoint or a spell
 * in hiding takes the whole step; otherwise curState decides whether she fights close up or walks
 * between waypoints, and Behave moves her and returns the angle that the animator shows as
 * turning. ChangeState draws a new state whenever its timer runs out, and also starts the second
 * phase, which holds her in close combat for 100 seconds. Attacks are mostly gated by CanAttack,
 * while jumps, dashes and hiding keep timers of their own.
 */
#include "game/ai/bosses/boss_ai_m_giant_spider.h"

#include "game/actors/actor_rules.h"
#include "game/actors/feedback.h"
#include "game/actors/mob.h"
#include "game/ai/bosses/waypoints.h"
#include "game/core/file_based_prefs.h"
#include "game/world_objects/trap_spikes_trigger.h"
#include "platform/audio/audio_clip.h"
#include "platform/navigation/path_agent.h"

namespace gloam {

REFLECT(BossAI_M_GiantSpider, Duellist) {
    FIELDS(waypoints, archPoint, legs, jumpCurve, attackTriggers, webPositions, webPositionsMini, webPrefab);
    FIELDS(sfx_hitGroundSound, sfx_webArrow, sfx_spawnWeb, sfx_fallSound, sfx_secondPhaseScream);
    METHODS(JumpToWaypoint_Start, TurnAbout, AttackEvent_Dist, SpawnWeb, SpawnWebMini, SpawnDust, SpawnDustAll,
            PlaySFX_SecondPhaseScream, PlaySFX_SpawnWeb);
}
REFLECT(MB_RestoreBody, StateBehaviour) {}

namespace {

constexpr float kFirstAttackSeconds = 3;
constexpr float kFirstJumpSeconds = 10;
constexpr int kStateCount = 4;
constexpr std::array<float, kStateCount> kPaceByState{1.8f, 1.5f, 0.8f, 1.3f};
constexpr float kFullTurnAngle = 45;
constexpr float kLeastShownTurn = 0.1f;
constexpr float kFullWalkSpeed = 2.5f;
constexpr float kWalkDamping = 0.05f;

constexpr float kSecondPhaseBelowPercent = 65;
constexpr float kDamagePerDepth = 0.5f;
constexpr int kSecondPhaseArmor = 125;
constexpr float kSecondPhasePace = 1.65f;
constexpr float kSecondPhaseTurnGain = 7;
constexpr float kRampageSeconds = 100;

constexpr float kSqrAtWaypoint = 4;
constexpr float kJumpChance = 0.05f;
constexpr float kJumpRest = 15;
constexpr int kJumpTries = 30;
constexpr float kSqrShortestJump = 30;
constexpr float kHideSeconds = 3;
constexpr float kFranticBelowPercent = 15;

// Squared distances again: 2, 2.24, 2.45, 2.83 and 3.46 units.
constexpr float kSqrBiteRange = 4;
constexpr float kSqrPassingBiteRange = 5;
constexpr float kSqrSpinRange = 6;
constexpr float kSqrLegRange = 8;
constexpr float kSqrPounceRange = 12;
constexpr float kSpitAngle = 25;
constexpr float kBiteAngle = 45;
constexpr float kLegAngle = 55;
constexpr float kBesideAngle = 80;
constexpr float kBehindAngle = 150;
constexpr float kSpinOnHitChance = 0.1f;
constexpr float kWatchSecondsAfterPounce = 4;

constexpr float kCirclingSeconds = 5;
constexpr float kCirclingClearance = 3.5f;
constexpr float kDashLength = 4.2f;
constexpr float kDashClearance = 2;
constexpr float kDashRest = 3.5f;

bool IsBetween(float value, float low, float high) {
    return low < value && value < high;
}

float HideRest() {
    return Random::Range(10.f, 14.f);
}

}  // namespace

void BossAI_M_GiantSpider::FurnishFrom(const BossAI& standIn) {
    Duellist::FurnishFrom(standIn);
    // The cast is unchecked, so standIn must really be a giant spider.
    const auto& arena = static_cast<const BossAI_M_GiantSpider&>(standIn);
    waypoints = arena.waypoints;
}

void BossAI_M_GiantSpider::OnFirstFrame() {
    CheckHero();
    staing = 1;
    FightStarted = true;
    Initialize();
    ChallengeLocalHero();
    nextAttack = In(kFirstAttackSeconds);
    nextJumpTimer = In(kFirstJumpSeconds);
    // Gathered once, so that Fly can switch them all on again at landing.
    allColliders = GetComponentsInChildren<Collider>();
    anim->SetBool("SecondPhase", false);
    feedback::PlayNearby(mob->SeeTargetSound);
}

void BossAI_M_GiantSpider::OnPhysicsStep() {
    FixedUpdateTick();
    LetAgentTurn(false);
    _creature->FixedUpdateTick();
    // Flight and hiding return before targets are checked and states changed, so neither can be
    // broken off by a change of state.
    if (jumpToWaypoint) return Fly();
    if (jumpHideState) {
        if (IsDue(jumpHideTimer)) JumpAndHideFinish();
        return;
    }
    CheckOtherTargets();
    if (!currentWaypoint && !waypoints.empty()) currentWaypoint = Random::Pick(waypoints);
    if (IsDue(nextStateTimer)) ChangeState();

    float turn = 0;
    if (_target && canMove && staing > 0) {
        turn = Behave(SightTarget()) / kFullTurnAngle;
    } else {
        Halt();
    }
    // Behave may have sent her into hiding on this very step, and the walking parameters are then
    // left alone.
    if (jumpHideState) return;
    // Turns are scaled to 45 degrees: 30 degrees gives 0.67, 90 is clamped to 1, and 3 gives 0.07,
    // which counts as no turn.
    Ease("Rotation", std::abs(turn) < kLeastShownTurn ? 0 : Clamp(turn, -1, 1));
    Ease("Move_F", std::min(OwnVelocity().Length() / kFullWalkSpeed, 1.f), kWalkDamping);
}

void BossAI_M_GiantSpider::ChangeState() {
    // Looked at only when the state timer runs out, so the second phase can begin some seconds
    // after her health passes 65 percent.
    if (!secondPhase && _creature->HP_persent() < kSecondPhaseBelowPercent) return EnterSecondPhase();
    States next = curState;
    while (next == curState || next == prevState) next = static_cast<States>(Random::Range(0, kStateCount));
    // The present state becomes the previous one, and the draw above refuses both, so she does not
    // go straight back to the state she has just left.
    prevState = std::exchange(curState, next);
    nextStateTimer = InBetween(4, 7);
}

void BossAI_M_GiantSpider::EnterSecondPhase() {
    // Half a point per depth, with depth 1 if none is stored: depth 6 adds 3 to her own damage and
    // to each trigger zone.
    const float gain = FileBasedPrefs::GetInt("curDeep", 1) * kDamagePerDepth;
    _creature->attackDamage += gain;
    for (const Ref<TrapSpikesTrigger>& zone : attackTriggers) zone->damage += gain;
    mob->Armor += kSecondPhaseArmor;
    // Lasts through the phase, because MoveToWaypoint stops setting the pace by state once
    // secondPhase is true.
    speed_mod = kSecondPhasePace;
    speed_rotate += kSecondPhaseTurnGain;
    secondPhase = true;
    nextJumpAndHide = In(HideRest());
    curState = States::AttackMelee;
    nextStateTimer = In(kRampageSeconds);
    anim->SetBool("SecondPhase", true);
    anim->SetTrigger("StartSecondPhase");
}

float BossAI_M_GiantSpider::Behave(const Sighting& prey) {
    if (curState == States::_end) return 0;
    if (curState == States::AttackMelee) {
        FightCloseUp(prey);
        return prey.signedAngle;
    }
    // Read before the walk, since a pounce inside MoveToWaypoint changes curState. She still looks
    // at the waypoint for the rest of this step.
    const bool watchesWay = curState == States::MoveArena_lookWaypoint;
    MoveToWaypoint(prey);
    if (watchesWay && currentWaypoint) {
        RotateToPoint(currentWaypoint->Position(), GlobalDirection::Down, /*useLerp=*/true, /*ignoreStaing=*/false);
        return Sight(currentWaypoint->Position()).signedAngle;
    }
    FaceTarget();
    return prey.signedAngle;
}

// Every walk goes out from the first waypoint that she reached, and back to it.
void BossAI_M_GiantSpider::MoveToWaypoint(const Sighting& prey) {
    // Rolled on each walking step, so once the timer is due the jump follows soon.
    if (Chance(kJumpChance) && IsDue(nextJumpTimer)) {
        nextJumpTimer = In(kJumpRest);
        return JumpToWaypoint();
    }
    if (!secondPhase) speed_mod = kPaceByState[static_cast<int>(curState)];
    anim->SetFloat("moveSpeed", speed_mod);
    if (currentWaypoint) MoveTo(currentWaypoint->Position2D());
    if (currentWaypoint && SqrDistanceTo(currentWaypoint->Owner()) < kSqrAtWaypoint) {
        // Set once, at the first waypoint reached. Say that is A: there she gets a neighbour B, at
        // B she is sent back to A, and at A she asks for a neighbour again.
        if (!prevWaypoint) prevWaypoint = currentWaypoint;
        currentWaypoint = prevWaypoint == currentWaypoint ? currentWaypoint->GetNextWaypoint() : prevWaypoint;
    }
    if (prey.angle < kBiteAngle && CanAttack()) AttackOnTheMove(prey);
}

// The bands are by squared distance: 16 spits a web if she faces within 25 degrees, 9 pounces, 6
// strikes with two legs, 4 bites. The bounds are strict, so a distance exactly on one brings no
// attack.
void BossAI_M_GiantSpider::AttackOnTheMove(const Sighting& prey) {
    const float range = prey.sqrDistance;
    if (range > kSqrPounceRange && prey.angle < kSpitAngle) return Perform({"AttackDist_web_F", 4});
    if (IsBetween(range, kSqrLegRange, kSqrPounceRange)) return Attack_Jump();
    if (IsBetween(range, kSqrPassingBiteRange, kSqrLegRange)) return Attack_Melee_F_TwoLegs();
    if (range < kSqrPassingBiteRange) Attack_Melee_F();
}

void BossAI_M_GiantSpider::FightCloseUp(const Sighting& prey) {
    const float range = prey.sqrDistance;
    if (secondPhase && IsDue(nextJumpAndHide)) return JumpAndHide();
    // Comes before CanAttack, so she turns round to a target close behind her even while her
    // attacks rest.
    if (range < kSqrLegRange && prey.angle > kBehindAngle) return Perform({"Rotate180", 3});
    if (CanAttack()) {
        if (range < kSqrSpinRange && IsBetween(prey.angle, kBesideAngle, kBehindAngle)) return Attack360();
        if (IsBetween(range, kSqrBiteRange, kSqrPounceRange) && prey.angle < kLegAngle && Chance(0.2f))
            return Attack_Melee_F_TwoLegs();
        if (range < kSqrBiteRange && prey.angle < kBiteAngle) return Attack_Melee_F();
    }
    range > kSqrSpinRange ? MoveTo(prey.point) : Circle();
    FaceTarget();
}

void BossAI_M_GiantSpider::Circle() {
    using enum GlobalDirection;
    const Vec2 here = Position2D();
    const Vec2 right = Owner()->Right();
    if (IsDue(changeDirectionTimer)) {
        changeDirectionTimer = In(kCirclingSeconds);
        const Vec2 probe = right * kCirclingClearance;
        const GlobalDirection direction = !IsBlocked(here + probe) ? Right : !IsBlocked(here - probe) ? Left : Down;
        // Tries a dash first and keeps the old moveDirection if it succeeds. Only a refused dash
        // makes her circle the new way.
        if (!TryDush(direction)) moveDirection = direction;
    }
    if (moveDirection != Up)
        MoveTo(here + (moveDirection == Down ? -Front() : moveDirection == Right ? right : -right));
}

// A dash is named as she sees it, so her left lies along the transform's right.
bool BossAI_M_GiantSpider::TryDush(GlobalDirection direction) {
    // Indexed by the value of GlobalDirection, so the entries must keep that enum's order.
    constexpr std::pair<const char*, Vec2> kDashes[] = {
        {"", {}}, {"dush_right", {-1, 0}}, {"dush_back", {0, 1}}, {"dush_left", {1, 0}}};
    if (Time::Now() < nextDushTimer) return false;
    const auto& [trigger, way] = kDashes[static_cast<int>(direction)];
    const Vec2 landing = Position2D() + way.Rotated(Owner()->Angle()) * kDashLength;
    if (IsBlocked(landing) || Physics::OverlapCircle(landing, kDashClearance, obstaclesLayer)) return false;
    anim->SetTrigger(trigger);
    nextDushTimer = In(kDashRest);
    return true;
}

void BossAI_M_GiantSpider::OnGetDamage() {
    if (_target && Chance(kSpinOnHitChance) && SqrDistanceTo(_target) < kSqrSpinRange) Attack360();
}

void BossAI_M_GiantSpider::Attack360() {
    // Checked here as well because OnGetDamage comes without asking, and a hit could otherwise
    // start a spin during another attack.
    if (CanAttack()) Perform({"Attack360", 6});
}

void BossAI_M_GiantSpider::Attack_Jump() {
    Perform({"Attack_F_jump1", 1});
    // Set directly, without ChangeState, so that she walks on facing the target for 4 seconds
    // after the pounce.
    curState = States::MoveArena_lookTarget;
    nextStateTimer = In(kWatchSecondsAfterPounce);
}

void BossAI_M_GiantSpider::Attack_Melee_F_TwoLegs() {
    if (secondPhase && Chance(0.4f)) return anim->SetTrigger("Attack_SpawnWeb");
    // In the second phase 40 percent have already gone to the web, so the second strike gets 39
    // percent and the first 21. Before that the split is 20 to 80.
    Perform({Chance(secondPhase ? 0.65f : 0.2f) ? "Attack_F_TwoLegs2" : "Attack_F_TwoLegs", 4});
}

void BossAI_M_GiantSpider::Attack_Melee_F() {
    const bool flurry = Chance(secondPhase ? 0.65f : 0.2f);
    // The head is rolled only if the flurry fails: at first 20 percent flurry, 32 head and 48
    // single leg, later 65, 14 and 21.
    Perform({flurry ? "Attack_F_leg2" : Chance(0.4f) ? "Attack_F_head" : "Attack_F_leg1", 2});
}

void BossAI_M_GiantSpider::JumpToWaypoint() {
    if (waypoints.empty()) return;
    for (int attempt = 0; attempt < kJumpTries; ++attempt) {
        currentWaypoint = Random::Pick(waypoints);
        if (currentWaypoint && SqrDistanceTo(currentWaypoint->Owner()) >= kSqrShortestJump)
            return Perform({"JumpToWaypoint", 6});
    }
    // No draw was at least about 5.5 units away, so she doesn't jump and simply walks to some
    // waypoint.
    currentWaypoint = Random::Pick(waypoints);
}

void BossAI_M_GiantSpider::Fly() {
    // The curve is read in seconds, not as a share of the flight. Its value is applied to the gap
    // still left, so 0.5 on successive steps takes 8 units to 4, then 2.
    const float seconds = Time::Now() - jumpToWaypointProgress;
    if (currentWaypoint)
        rigid->MovePosition(Lerp(Position2D(), currentWaypoint->Position2D(), jumpCurve.Evaluate(seconds)));
    FaceTarget();
    if (seconds < jumpToWP_time) return;
    jumpToWaypoint = false;
    for (const Ref<Collider>& collider : allColliders) collider->SetEnabled(true);
}

void BossAI_M_GiantSpider::JumpAndHide() {
    if (!HasTarget()) return;
    jumpHideTimer = In(kHideSeconds);
    jumpHideState = true;
    // Clears a trigger left from an earlier round, which could end the hiding at once.
    anim->ResetTrigger("jumpAndHideFinish");
    anim->SetTrigger("jumpAndHide");
}

void BossAI_M_GiantSpider::JumpAndHideFinish() {
    if (HasTarget()) Owner()->SetPosition(_target->Position());
    // She comes down where the target is now, not where he was when she hid. The body stays fixed
    // until MB_RestoreBody makes it dynamic and lets the agent move again, as its animator state
    // ends.
    rigid->type = Body::Type::fixed;
    if (_ai) _ai->enableRotation = _ai->canMove = false;
    anim->SetTrigger("jumpAndHideFinish");
    jumpHideTimer = 0;
    jumpHideState = false;
    nextJumpAndHide = _creature->HP_persent() < kFranticBelowPercent ? InBetween(2, 6) : In(HideRest());
    RemoveArrowsFromBody();
}

void MB_RestoreBody::OnStateExit(Ref<Animator> animator, const AnimatorStateInfo& /*state*/, int /*layer*/) {
    if (const Ref<Body> body = animator->GetComponent<Body>()) body->type = Body::Type::dynamic;
    if (const Ref<PathAgent> agent = animator->GetComponent<PathAgent>()) agent->canMove = true;
}

}  // namespace gloam
