/*
 * Runs a champion who rallies friends, clears obstructions, fights close up, throws weapons or
 * walks in, with OnPhysicsStep trying these in that order on each step. Choosing an attack only
 * sets off an animation; the animator then calls back to spawn the axe or spear or to hand out the
 * buff. The spear has its own cycle: ThrowSpear launches it, routines wait for it and drag in what
 * it hit, and ResetThrowSpear puts it back in his hand. They share throwedSpear, chained and the
 * animator's throwState, and one routine handle keeps a single spear routine alive at a time.
 */
#include "game/ai/bosses/boss_ai_h_zombie_guardian.h"

#include "game/actors/actor_rules.h"
#include "game/actors/creature.h"
#include "game/actors/feedback.h"
#include "game/combat/buff.h"
#include "game/world_objects/arrow_for_trap.h"
#include "game/world_objects/object_helpers.h"
#include "platform/render/line_renderer.h"

namespace gloam {

REFLECT(BossAI_H_ZombieGuardian, Duellist) {
    FIELDS(realSpearTransform, throwSpearPrefab, realAxeTransform, throwAxePrefab, chain);
    // ThrowSpear and ResetThrowSpear are not listed, as MB_ZG_ThrowSpear calls them directly on
    // entering its state.
    METHODS(BuffFriends, ThrowAxe);
}
REFLECT_ENUM(MB_ZG_ThrowSpear::events, throwSpear, getSpear);
REFLECT(MB_ZG_ThrowSpear, StateBehaviour) {
    FIELDS(Evnt);
}

namespace {

constexpr float kRallyRadius = 6;
constexpr float kRallyRest = 12;

// Constants with Sqr in their name are compared with squared distances: 5 here is a range of about
// 2.24 units.
constexpr float kSqrThrowRange = 5;
constexpr float kThrowAngle = 30;
constexpr float kThrowRest = 4;
constexpr float kSpearChance = 0.4f;
constexpr int kAxeDamageFactor = 5;

constexpr float kSqrStrikeRange = 3;
constexpr float kStrikeAngle = 60;
constexpr float kSqrLungeFrom = 2;
constexpr float kLungeAngle = 20;
constexpr float kStrikeRest = 4.5f;

constexpr float kCirclingReach = 2;
constexpr float kCirclingSeconds = 1.5f;
constexpr int kCirclingTries = 20;
constexpr float kSqrOnPoint = 0.2f;
constexpr float kSqrNearPoint = 2;

constexpr float kLongestFlight = 5;
constexpr float kPullDelay = 0.5f;
constexpr int kPullFrames = 40;
constexpr float kSqrSpearReach = 4;
constexpr float kCatchStrikeDelay = 0.15f;
constexpr float kCatchRest = 3;

}  // namespace

void BossAI_H_ZombieGuardian::OnFirstFrame() {
    BeginAsChampion();
    chain->Owner()->SetActive(false);
}

void BossAI_H_ZombieGuardian::OnFrame() {
    Duellist::OnFrame();
    if (chained && throwedSpear) chain->points = {chain->Position(), throwedSpear->Position()};
}

void BossAI_H_ZombieGuardian::OnPhysicsStep() {
    if (!BeginStep() || staing == 0) return StandStill();
    if (canMove) FaceTarget();
    // The timer is tested first, so the overlap query runs only when a rally is due. Without
    // friends the timer stays due and the search repeats on the next step. The list that
    // HasFriends fills is the one that BuffFriends later reads.
    if (IsDue(spawnTimeOffset) && HasFriends()) {
        spawnTimeOffset = In(kRallyRest);
        return anim->SetTrigger("FriendsBuff");
    }
    if (IsObstructed()) return anim->SetTrigger("AttackRange");

    const Sighting foe = SightTarget();
    // A circling walk that is still under way keeps him in the close fight even when the foe has
    // stepped out of throwing range.
    if (foe.sqrDistance <= kSqrThrowRange || !IsDue(nextChangeTargetPosition)) {
        FightCloseUp(foe);
    } else if (!foe.blocked && foe.angle < kThrowAngle && CanAttack()) {
        return Perform({Chance(kSpearChance) ? "AttackThrowSpear" : "AttackThrowAxe", kThrowRest});
    } else {
        Approach(foe, foe.blocked);
    }
    AnimateStride(OwnVelocity().Normalized());
}

void BossAI_H_ZombieGuardian::FightCloseUp(const Sighting& foe) {
    if (foe.sqrDistance < kSqrStrikeRange && !foe.blocked && foe.angle < kStrikeAngle && CanAttack()) {
        Strike(foe);
    } else if (IsDue(nextChangeTargetPosition) || SqrDistance(tempTargetPosition, Position()) < kSqrOnPoint) {
        tempTargetPosition = PickPointNear(foe.point);
        nextChangeTargetPosition = In(kCirclingSeconds);
    }
    // A strike does not end the step: he goes on towards a point whose time is still running, and
    // stays put if it has run out.
    if (Time::Now() >= nextChangeTargetPosition) return;
    const float sqrWay = SqrDistance(tempTargetPosition, Position());
    MoveMain(tempTargetPosition, sqrWay, foe.blocked);
    // A deadline in the past ends the walk at about 1.4 units from the point, so the next step may
    // pick another point, throw or approach.
    if (sqrWay < kSqrNearPoint) nextChangeTargetPosition = In(-1);
}

void BossAI_H_ZombieGuardian::Strike(const Sighting& foe) {
    // Strike is only called below a squared distance of 3, so a lunge needs a foe between 2 and 3.
    // At 2.5 and 10 degrees he lunges half the time and uses each other swing a quarter of the
    // time; elsewhere the two swings share evenly.
    const bool lunges = foe.sqrDistance > kSqrLungeFrom && foe.angle < kLungeAngle && Chance(0.5f);
    Perform({lunges ? "AttackLunge" : Chance(0.5f) ? "AttackRange" : "AttackRange2", kStrikeRest});
    feedback::PlayNearby(_creature->HitSound);
}

// His own place when he can see none of the points that he tries.
Vec2 BossAI_H_ZombieGuardian::PickPointNear(Vec2 foe) const {
    for (int attempt = 0; attempt < kCirclingTries; ++attempt) {
        const Vec2 point = foe + Scatter(kCirclingReach);
        if (!IsBlocked(point)) return point;
    }
    // Returning his own place makes the way zero, so FightCloseUp ends this walk at once and
    // searches again on a later step.
    return Position2D();
}

bool BossAI_H_ZombieGuardian::HasFriends() {
    friendsColls = Physics::OverlapCircleAll(Position2D(), kRallyRadius, targets);
    std::erase_if(friendsColls, [this](const Ref<Collider>& collider) {
        const Ref<Creature> other = collider->GetComponent<Creature>();
        // Keeps colliders of other creatures of his faction that he can see. The null test must
        // come first, and BuffFriends relies on it when it uses Creature unchecked.
        return !other || other == _creature || other->faction != _creature->faction || IsBlocked(other->Position2D());
    });
    return !friendsColls.empty();
}

void BossAI_H_ZombieGuardian::BuffFriends() {
    // One buff is drawn for the whole group. With an empty list the allies still receive his
    // target.
    const Shared<Buff> buff = MagicBuffsList.empty() ? nullptr : PickOne(MagicBuffsList);
    for (const Ref<Collider>& ally : friendsColls) {
        // The list dates from the moment the rally was triggered, so an ally may have been
        // destroyed or hidden since.
        if (!ally || !IsShown(ally->Owner())) continue;
        if (buff) ally->GetComponent<Creature>()->AddEffect(buff);
        if (const Ref<AIController> brain = ally->GetComponent<AIController>()) brain->_target = _target;
    }
}

void BossAI_H_ZombieGuardian::ThrowAxe() {
    Hurl(throwAxePrefab, realAxeTransform->Position(), realAxeTransform->Angle(), kAxeDamageFactor);
}

void BossAI_H_ZombieGuardian::ThrowSpear() {
    SetSpearState(SpearState::away);
    throwedSpear = Hurl(throwSpearPrefab, realSpearTransform->Position(), realSpearTransform->Angle(), 1);
    if (_target) throwedSpear->GetComponent<ArrowForTrap>()->InitDontRotate(_target);
    realSpearTransform->SetActive(false);
    chain->Owner()->SetActive(true);
    // Spears point along their y axis, so this starts the chain one unit behind the spear's
    // position. OnFrame then moves both ends along.
    chain->points = {chain->Position(), throwedSpear->Position() - throwedSpear->Up()};
    chained = true;
    RunSpearRoutine(AwaitAndPullSpear());
}

Routine BossAI_H_ZombieGuardian::AwaitAndPullSpear() {
    // Waits until the spear is gone, has lost its Body or has flown for 5 seconds.
    const float givesUpAt = In(kLongestFlight);
    while (Time::Now() < givesUpAt && throwedSpear && throwedSpear->GetComponent<Body>()) co_await PhysicsStep();
    if (IsBeyondReach(throwedSpear)) co_await Seconds(kPullDelay);
    SetSpearState(SpearState::pulling);
    co_await GetThrowedSpear();
}

Routine BossAI_H_ZombieGuardian::GetThrowedSpear() {
    // Drags whatever the spear is attached to, but not himself, until it is within 2 units of the
    // hand. Hooked is asked anew each frame because spear or victim may vanish; a null ends the
    // loop.
    for (int framesLeft = kPullFrames; Hooked() != Owner() && IsBeyondReach(Hooked()); --framesLeft) {
        // The share shrinks, so the pull speeds up: with a still hand, a victim at 8 units stays
        // at 8 in the first frame, then comes to 7.8 (39/40) and 7.41 (38/40).
        const float share = static_cast<float>(framesLeft) / kPullFrames;
        Hooked()->SetPosition(Lerp(realSpearTransform->Position2D(), Hooked()->Position2D(), share));
        co_await EndOfFrame();
    }
    SetSpearState(SpearState::pulled);
}

void BossAI_H_ZombieGuardian::ResetThrowSpear() {
    SetSpearState(SpearState::away);
    realSpearTransform->SetActive(true);
    chain->Owner()->SetActive(false);
    chained = false;
    // The parent must be read before the spear is destroyed: only a spear that stuck in something
    // earns the extra strike.
    if (throwedSpear && throwedSpear->Parent()) RunSpearRoutine(StrikeCatch());
    Destroy(throwedSpear);
}

Routine BossAI_H_ZombieGuardian::StrikeCatch() {
    // This strike is triggered without Perform, so it sets its own rest.
    nextAttack = In(kCatchRest);
    co_await Seconds(kCatchStrikeDelay);
    anim->SetTrigger("AttackRange");
}

void BossAI_H_ZombieGuardian::SetSpearState(SpearState state) const {
    // The animator receives the enum's number (0 away, 1 pulling, 2 pulled), so reordering
    // SpearState changes what it sees.
    anim->SetInteger("throwState", static_cast<int>(state));
}

void BossAI_H_ZombieGuardian::RunSpearRoutine(Routine routine) {
    // Stopping the old routine first keeps an unfinished pull from acting on the next spear.
    tempCoroutine_.Stop();
    tempCoroutine_ = Start(std::move(routine));
}

Ref<SceneObject> BossAI_H_ZombieGuardian::Hooked() const {
    return throwedSpear && IsShown(throwedSpear->Parent()) ? throwedSpear->Parent() : nullptr;
}

bool BossAI_H_ZombieGuardian::IsBeyondReach(Ref<SceneObject> object) const {
    // A null object counts as within reach, which lets the waiting and pulling routines finish
    // when the spear is gone.
    return object && SqrDistance(object->Position2D(), realSpearTransform->Position2D()) > kSqrSpearReach;
}

void MB_ZG_ThrowSpear::OnStateEnter(Ref<Animator> animator, const AnimatorStateInfo& /*state*/, int /*layer*/) {
    const Ref<BossAI_H_ZombieGuardian> guardian = animator->GetComponent<BossAI_H_ZombieGuardian>();
    if (guardian) Evnt == events::throwSpear ? guardian->ThrowSpear() : guardian->ResetThrowSpear();
}

}  // namespace gloam
