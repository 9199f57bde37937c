// Whom a brain notices, and for how long.
#include "game/actors/actor_rules.h"
#include "game/actors/character.h"
#include "game/actors/feedback.h"
#include "game/actors/mob.h"
#include "game/ai/ai_controller.h"
#include "game/combat/range_trigger.h"
#include "platform/animation/animator.h"
#include "platform/navigation/path_agent.h"
#include "platform/replication/network.h"

namespace gloam {
namespace {

// Picks a brain's target from the creatures its trigger has sensed, tests whether that quarry can
// be seen, and lets go of targets that are gone. UpdateTarget chooses from trigger->targetsList,
// which OverlapTargets refills before calling it and Forget empties. Both pass candidates through
// Overlooks; UpdateTarget then adds the sight test of IsHidden. That test ends in LineIsBlocked,
// which keeps its last answer in sight_ for reuse within the same physics step.
constexpr float kLookAroundRadius = 8;
constexpr float kGhostSenseShare = 0.3f;  // of the squared range; this near, a ghost feels what it cannot see

}  // namespace

void AIController::UpdateTarget() {
    // An inactive trigger or an empty list leaves the present target as it was.
    if (!trigger || !trigger->IsActiveAndEnabled() || trigger->targetsList.empty()) return;
    std::vector<Ref<Creature>>& sensed = trigger->targetsList;
    // Dead references go first, because the loop below dereferences each entry unchecked.
    std::erase_if(sensed, [](const Ref<Creature>& other) { return !other || !other->Owner()->ActiveInHierarchy(); });

    float best = agrRange * agrRange;
    for (int index = Count(sensed) - 1; index >= 0; --index) {
        const Creature& other = *sensed[index];
        const float sqrDistance = SqrDistanceTo(other.Owner());
        // The limit shrinks with each accepted candidate, so the nearest wins: of squared
        // distances 40, 9 and 25 within range, 9 remains. One exactly at the range is refused.
        if (sqrDistance >= best || Overlooks(other)) continue;
        best = sqrDistance;
        _target = other.Owner();
    }
    if (!_target) return;

    if (IsHidden(*_target) && !(Has(AIBehavior::NO_BODY) && SqrDistanceTo(_target) <= kGhostSenseShare * best)) {
        _target = {};
        return;
    }
    targetPos = {};
    if (!firstTarget) NoticeFirstTarget();
}

bool AIController::Overlooks(const Creature& other) const {
    if (other.faction == _creature->faction || !other.lockAsTarget) return true;
    // A mechanism passes over a hero with ringEff_ignoreMechanisms until wasAttackedFromPlayer is
    // set; creatures of other classes ignore that flag.
    if (wasAttackedFromPlayer || !_creature->IsMobOfClass(MobClassess::mechanism)) return false;
    return other.AsHero() && other.AsHero()->ringEff_ignoreMechanisms;
}

// A shooter sees over what it could shoot through.
bool AIController::IsHidden(SceneObject& quarry) const {
    if (const Ref<Controller> other = targetController_.In(quarry)) {
        if (other->stealth || (other->_creature && other->_creature->faction == _creature->faction)) return true;
    }
    return LineIsBlocked(quarry.Position2D(), !Has(AIBehavior::COMBAT_DISTANCE));
}

// Walls alone stop a line that nothing stops, and breakables too stop one that walls stop, so one look may answer both.
bool AIController::LineIsBlocked(Vec2 point, bool breakablesToo) const {
    const Vec2 from = Position2D();
    const bool sameLine =
        Time::InPhysicsStep() && sight_.step == Time::PreciseNow() && sight_.from == from && sight_.to == point;
    // A line found clear with breakables counted is clear for walls alone, and one that walls stop
    // is stopped with breakables too. The two other answers, blocked with breakables or clear of
    // walls, settle nothing for the opposite question, so the obstacle test runs again.
    if (sameLine && (sight_.breakablesToo == breakablesToo || sight_.blocked != sight_.breakablesToo))
        return sight_.blocked;
    const bool blocked = ObstacleToTarget(point, breakablesToo, lineMemory_);
    if (Time::InPhysicsStep()) sight_ = {Time::PreciseNow(), from, point, breakablesToo, blocked};
    return blocked;
}

void AIController::NoticeFirstTarget() {
    firstTarget = true;
    speed_mod = 1;
    if (const Ref<Mob> mob = _creature->AsMob()) feedback::PlayAt(mob->SeeTargetSound, Position2D());
}

bool AIController::CheckTarget() {
    bool valid = _target && _target->ActiveInHierarchy();
    // While connected, being active is not enough: the target must also carry a living creature.
    if (valid && Network::IsConnected()) {
        const Ref<Creature> other = targetCreature_.In(*_target);
        valid = other && other->alive;
    }
    if (!valid) _target = {};
    return valid;
}

void AIController::OverlapTargets(bool callToFind) {
    if (!trigger || !trigger->IsActiveAndEnabled()) return;
    trigger->targetsList.clear();
    trigger->UpdateList();
    for (const Ref<Creature>& other : ComponentsAround<Creature>(Ahead(1), kLookAroundRadius, targets)) {
        if (!other->alive || Overlooks(*other)) continue;
        if (!Contains(trigger->targetsList, other)) trigger->targetsList.push_back(other);
        // Neighbours are called with false, so the alarm spreads one step and two brains cannot
        // call each other without end.
        const Ref<AIController> brain = callToFind ? other->GetComponent<AIController>() : nullptr;
        if (brain) brain->OverlapTargets(false);
    }
    UpdateTarget();
}

void AIController::ResetTarget(float timeDelay) {
    _target = {};
    if (_ai) _ai->SetEnabled(false);
    Forget();
    // The function is found by its name as a string, so renaming it means changing this line too.
    // The agent is left disabled until then.
    Invoke("ResetTargetFunction", timeDelay);
}

void AIController::ResetTargetFunction() {
    if (_ai) {
        // The old destination is dropped before the agent is enabled, or it could set off towards
        // it again.
        _ai->destination = PathAgent::kNoDestination;
        _ai->SetEnabled(true);
    }
    Forget();
}

void AIController::Forget() {
    if (trigger) trigger->targetsList.clear();
    if (anim) anim->SetBool("Move", false);
    Halt();
}

}  // namespace gloam
