// What a brain does with nobody to fight: a monster roams or goes home, and a pet follows its owner and fetches coins.
#include "game/actors/actor_rules.h"
#include "game/ai/ai_controller.h"
#include "game/core/game_manager.h"
#include "game/world/npc.h"
#include "game/world_objects/object_helpers.h"
#include "platform/animation/animator.h"
#include "platform/navigation/path_agent.h"
#include "platform/replication/network.h"

namespace gloam {
namespace {

// Chooses what to do while there is no enemy, with Walk as the entry. It looks for a target first
// and halts if there is one; otherwise a creature without followTarget roams, and one with it
// fetches a coin or follows. Two fields carry the plan from call to call: targetPos is the roaming
// goal, with zero meaning none, and secondTarget is the coin being fetched. Distances whose names
// contain Sqr are squared, so 64 stands for 8 units.
constexpr float kSqrLookoutRange = 45;
constexpr int kRoamingTries = 3;
constexpr int kRoamingReach = 4;
constexpr float kSqrArrived = 0.1f;

constexpr int kCoinsConsidered = 10;
constexpr float kSqrCoinFromOwner = 64;
constexpr float kSqrCoinAtHand = 2;
constexpr float kSqrCoinLost = 100;
constexpr float kCoinSearchSeconds = 0.1f;
constexpr float kCoinFoundSeconds = 0.25f;

constexpr float kSqrAtHeel = 1.3f;
constexpr float kSqrClosingUp = 2;
constexpr float kSqrLagging = 5;
constexpr float kHurryingPace = 1.35f;
constexpr float kTrottingPace = 0.95f;
constexpr float kHeelGap = 0.5f;

}  // namespace

void AIController::Walk(float sqrDistance) {
    if (sqrDistance < kSqrLookoutRange) UpdateTarget();
    if (_target) return Halt();
    if (!followTarget) {
        Roam();
        // A roamer searches whatever sqrDistance is, so one beyond the lookout range can still
        // pick up a target.
        return UpdateTarget();
    }
    if (Has(AIExtraBehavior::GOLD_COLLECT) && FetchCoin()) return;
    // The owner's life matters only when connected: a pet then stops following a dead owner.
    // Offline the lookup is skipped and the pet follows regardless.
    const Ref<Creature> owner = Network::IsConnected() ? followTarget->GetComponent<Creature>() : nullptr;
    if (!owner || owner->alive) FollowOwner(sqrDistance);
}

void AIController::Roam() {
    const float sqrFromHome = SqrDistance(Position2D(), startPosition);
    // startPosDistance is compared with a squared distance, so a value of 9 lets the monster stray
    // 3 units.
    if (b_returnHome && sqrFromHome >= startPosDistance) {
        ReturnHome(sqrFromHome);
    } else if (b_walkable && Chance(_walkableChance) && IsZero(targetPos)) {
        // When no point is found this stays zero, and a later call may draw again.
        targetPos = PickRoamingPoint();
        if (_ai) _ai->enableRotation = false;
    }
    if (IsZero(targetPos)) return;

    // The agent stops an arm's length short of any point, which has to count as arriving.
    const bool agentIsDone = _ai && _ai->destination == targetPos && _ai->ReachedEndOfPath();
    // The agent's arrival is read before this call, because MoveTo writes the destination.
    // Afterwards the comparison would hold even for a point the agent was never sent to.
    MoveTo(targetPos);
    Rotate(targetPos - Position2D());
    if (agentIsDone || SqrDistance(Position2D(), targetPos) <= kSqrArrived) {
        targetPos = {};
        Halt();
    }
}

void AIController::ReturnHome(float sqrDistance) {
    const Ref<NPC> npc = _creature.As<NPC>();
    // An NPC with atFight set stays where it is: its own position becomes the destination and it
    // only turns back to its starting angle.
    if (!npc || !npc->atFight) return MoveMain(startPosition, sqrDistance, true);
    if (_ai) {
        _ai->destination = Position2D();
        _ai->enableRotation = false;
    }
    Owner()->SetAngle(LerpAngle(Owner()->Angle(), startRotation, speed_rotate));
    UpdateAnimator();
}

Vec2 AIController::PickRoamingPoint() const {
    for (int attempt = 0; attempt < kRoamingTries; ++attempt) {
        Vec2 point = Position2D();
        point.x += Random::Range(-kRoamingReach, kRoamingReach);
        point.y += Random::Range(-kRoamingReach, kRoamingReach);
        if (!IsBlocked(point) && !Physics::OverlapPoint(point, NotMovementZone)) return point;
    }
    return {};
}

// True while a coin has the pet's attention.
bool AIController::FetchCoin() {
    // A coin has to be reached exactly, while in other cases the agent may stop at its usual
    // distance.
    if (_ai) _ai->arrival = IsShown(secondTarget) ? PathAgent::Arrival::exact : PathAgent::Arrival::stop;
    if (IsShown(secondTarget)) {
        const float sqrDistance = SqrDistanceTo(secondTarget);
        // A coin 10 units or more away is dropped, yet the call still reports true, so following
        // the owner resumes on the next one.
        if (sqrDistance >= kSqrCoinLost) {
            secondTarget = {};
            return true;
        }
        if (sqrDistance >= kSqrCoinAtHand) speed_mod = 1;
        MoveMain(secondTarget->Position2D(), sqrDistance, true);
        return true;
    }

    if (Time::Now() <= checkNext_ || GameManager::Instance->dropCoins.empty()) return false;
    // Taking a coin needs two searches. If LookForCoin spots one at second 5.0, it becomes
    // secondTarget on a call after 5.1, provided it is still shown; until then the pet goes on
    // following.
    secondTarget = IsShown(spottedCoin_) ? spottedCoin_ : nullptr;
    spottedCoin_ = {};
    checkNext_ = Time::Now() + (secondTarget ? kCoinFoundSeconds : kCoinSearchSeconds);
    if (!secondTarget) LookForCoin();
    return static_cast<bool>(secondTarget);
}

void AIController::LookForCoin() {
    const std::vector<Ref<SceneObject>>& coins = GameManager::Instance->dropCoins;
    float nearest = kInfinity;
    // Looking at the first ten coins at most bounds the cost, as each candidate may need an
    // obstacle check.
    for (const Ref<SceneObject>& coin : std::span(coins).first(std::min(Count(coins), kCoinsConsidered))) {
        if (!IsShown(coin)) continue;
        // Nearness is measured from the owner and not from the pet, which keeps the pet from being
        // drawn away from its owner.
        const float fromOwner = SqrDistance(coin->Position(), followTarget->Position());
        if (fromOwner > kSqrCoinFromOwner || fromOwner >= nearest || IsBlocked(coin->Position2D())) continue;
        nearest = fromOwner;
        spottedCoin_ = coin;
    }
}

void AIController::FollowOwner(float sqrDistance) {
    const Vec2 toOwner = followTarget->Position2D() - Position2D();
    const float sqrFromOwner = SqrDistanceTo(followTarget);
    if (sqrFromOwner <= kSqrAtHeel) {
        Halt();
        if (anim) anim->SetBool("Move", false);
        return Rotate(toOwner);
    }
    runSpeed = sqrFromOwner > kSqrLagging ? kHurryingPace : kTrottingPace;
    speed_mod = 1;
    // Close up, the goal lies half a unit short of the owner: from 1.4 units away the pet heads
    // for a point 0.9 units ahead. Farther off it heads for the owner's own position.
    const Vec2 gap = sqrFromOwner <= kSqrClosingUp ? toOwner.Normalized() * kHeelGap : Vec2{};
    MoveMain(followTarget->Position2D() - gap, sqrDistance, true);
}

}  // namespace gloam
