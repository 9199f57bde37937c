// One physics step of a brain, from its keeper's call to the walking animation.
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "game/actors/character.h"
#include "game/ai/ai_controller.h"
#include "game/core/game_manager.h"
#include "game/world_objects/container.h"
#include "platform/animation/animator.h"
#include "platform/common/scope_exit.h"
#include "platform/navigation/path_agent.h"
#include "platform/physics/physics.h"

namespace gloam {
namespace {

using enum AIBehavior;

// Runs one physics step of a brain: the path agent is brought in line first, then Think decides,
// then the walking animation follows. Think goes through its cases in order of urgency, a running
// charge, then flight, then keeping away, and only after these fights or idles. Fight and Idle are
// chosen by HasTarget and share one squared distance, which is measured anew if the creature may
// have been moved. The ranges here are squared as well, so they compare with it directly.
constexpr float kFleeBelowHealth = 0.25f;
constexpr float kFleeingPace = 2;
constexpr float kUnawarePace = 0.65f;
constexpr float kAlreadySlowPace = 0.5f;
constexpr float kSqrAwakeRange = 50;      // a hero this near sets idle monsters walking
constexpr float kSqrWatchfulRange = 100;  // beyond it they do not even look
constexpr float kSqrLeashLength = 225;
constexpr float kSqrArmsLength = 3;

// Whether a name is a word known here, compared in place as two loads that between them cover it: every brain asks
// after its target's tag and its animator's state every step, and the library's comparison of bytes would be a call
// each time.
template <size_t N>
bool IsWord(std::string_view name, const char (&word)[N]) {
    // Words of 4 to 8 letters use two 4-byte loads, those of 9 to 16 two 8-byte loads, and the
    // loads may overlap. "Player" has 6 letters, so kLast is 2 and the loads cover letters 0 to 3
    // and 2 to 5; "GetDamage" has 9, so they cover 0 to 7 and 1 to 8.
    constexpr size_t kLength = N - 1;
    using Piece = std::conditional_t<(kLength > 2 * sizeof(uint32_t)), uint64_t, uint32_t>;
    static_assert(kLength >= sizeof(Piece) && kLength <= 2 * sizeof(Piece));
    // The length must match before anything is loaded, or the loads could run past the end of a
    // shorter name.
    if (name.size() != kLength) return false;
    const auto piece = [](const char* at) {
        Piece bits;
        // Copying the bytes avoids reading through a pointer that may not be aligned for Piece.
        std::memcpy(&bits, at, sizeof bits);
        return bits;
    };
    constexpr size_t kLast = kLength - sizeof(Piece);
    return piece(name.data()) == piece(word) && piece(name.data() + kLast) == piece(word + kLast);
}

}  // namespace

void AIController::FixedUpdateTick() {
    if (Time::Scale() == 0) return;
    // The behaviour lists are turned into bits once per step. A nested call finds tickFlags_ set,
    // so it neither rebuilds the bits nor clears them while the outer call still needs them.
    const bool outermost = !tickFlags_;
    if (outermost) tickFlags_ = BitsOfLists();
    const ScopeExit forget([&] {
        if (outermost) tickFlags_.reset();
    });
    UpdateAgent();
    const bool thinks = controlled && trigger && GameManager::Instance;
    // A brain that does not think still has its animation updated; one that thinks can veto that
    // by returning false.
    if (!thinks || Think()) UpdateAnimator();
}

AIController::FlagBits AIController::BitsOfLists() const {
    FlagBits bits;
    for (const BEHAVIORS flag : behaviorsList) {
        // Values without a bit of their own are left out, so Bit is asked only about those that
        // IsBit accepts.
        if (IsBit(flag)) bits.behaviors.set(Bit(flag));
    }
    for (const ADDITIONAL_BEHAVIORS flag : additional_behaviorsList) {
        if (IsBit(flag)) bits.extras.set(Bit(flag));
    }
    return bits;
}

void AIController::UpdateAgent() {
    if (!_ai) return;
    // A charge keeps the agent from moving but leaves its destination alone; with canMove false
    // the destination is dropped as well, further down.
    _ai->canMove = canMove && !runAttack;
    if (!controlled) LetAgentTurn(false);
    if (canMove) return;
    if (anim) anim->SetBool(moveParameter_, false);
    _ai->destination = PathAgent::kNoDestination;
}

// False when the walking animation is to be left as it is.
bool AIController::Think() {
    StayOnMap();
    if (runAttack) {
        CarryOnCharging();
        return false;
    }
    oncePerUpdateAI = true;
    if (Flees()) return true;

    // This comes before the distance is measured, since it may replace the target.
    TurnOnFallenPetsOwner();
    float sqrDistance = SqrDistanceOfInterest();
    if (_target && Has(AIExtraBehavior::ESCAPE_SAFE_DISTANCE)) {
        KeepAway(sqrDistance);
        return true;
    }
    KeepUpWithOwner(sqrDistance);
    // KeepUpWithOwner may have moved the creature or changed its target, so the earlier distance
    // may no longer hold.
    if (followTarget && HasTarget()) sqrDistance = SqrDistanceTo(_target);
    UpdateAnimatorSpeed();

    if (!HasTarget()) {
        Idle(sqrDistance);
    } else if (!Fight(sqrDistance)) {
        return false;
    }
    UpdateBeamLine();
    TickSummons();
    return true;
}

// Every floor but an arena lies at positive coordinates.
void AIController::StayOnMap() {
    const Vec2 position = Position2D();
    if (!GameManager::Instance->BossArena && (position.x <= 0 || position.y <= 0)) Owner()->SetPosition(startPosition);
}

bool AIController::Flees() {
    // Flight latches: once escapeFromFloor is set, neither cause is tested again and the pace is
    // not set a second time. With HP_max of 200, ESCAPE_HEALTH takes effect below 50, not at 50
    // itself.
    if (!escapeFromFloor) {
        const bool startled = firstTarget && Has(ESCAPE_APPROACHING);
        const bool beaten = Has(ESCAPE_HEALTH) && _creature->HP < kFleeBelowHealth * _creature->HP_max();
        if (!startled && !beaten) return false;
        escapeFromFloor = true;
        speed_mod = kFleeingPace;
    }
    EscapeFromFloor();
    return true;
}

void AIController::TurnOnFallenPetsOwner() {
    // A target tagged as a player cannot be a pet, so the component lookups are spared.
    if (!_target || IsWord(_target->Tag(), "Player")) return;
    const Ref<AIController> pet = _target->GetComponent<AIController>();
    if (!pet || !pet->_creature || pet->_creature->alive || !pet->followTarget) return;
    const Ref<Creature> owner = pet->followTarget->GetComponent<Creature>();
    // The attacker goes on to the living owner of a dead pet; if the owner is dead or not a
    // creature, it looks for someone else.
    if (owner && owner->alive) {
        _target = pet->followTarget;
    } else {
        UpdateTarget();
    }
}

// To the target, else to the nearest hero.
float AIController::SqrDistanceOfInterest() const {
    if (_target) return SqrDistanceTo(_target);
    const Ref<Character> hero = GameManager::Instance->Player_Nearest(Position());
    // Without a hero the result is exactly kSqrAwakeRange. Idle walks below that value, so the
    // distance alone makes the monster stand and look instead of walk.
    return hero ? SqrDistanceTo(hero->Owner()) : kSqrAwakeRange;
}

void AIController::KeepUpWithOwner(float sqrDistance) {
    // The limit of 225 means 15 units. The distance is the one to the target or the nearest hero,
    // as measured in Think, not one taken to followTarget.
    if (sqrDistance <= kSqrLeashLength || !followTarget || !GameManager::Instance->petsCanTeleport) return;
    const Ref<Creature> owner = followTarget->GetComponent<Creature>();
    if (!owner || !owner->alive) return;
    Owner()->SetPosition(followTarget->Position());
    UpdateTarget();
}

void AIController::UpdateAnimatorSpeed() {
    if (anim) anim->speed = IsWord(anim->CurrentStateName(), "GetDamage") ? _creature->stunningMod : animSpeed;
}

// False when a creature that cannot walk lets its target go.
bool AIController::Fight(float sqrDistance) {
    if (selectedForDebug) {
        Trace(Format("FixedUpdateTick 4 [{0}] speed_move: {1}", Owner()->Name(), speed_move));
        Trace(Format("FixedUpdateTick 4 [{0}] HasTarget; ObstacleToTarget: {1}", Owner()->Name(),
                     IsBlocked(_target->Position2D())));
    }
    if (speed_move > 0) {
        const bool brawler = Has(COMBAT_MELEE) || Has(COMBAT_PIKEMAN) || Has(STRENGTH_ATTACK);
        // Brawlers close in at any distance. Others do so beyond a squared distance of 3 unless
        // they fight at range, or when the line is blocked. The blocked test stands last, so it
        // runs only when the cheaper ones have not decided.
        if (brawler || (sqrDistance > kSqrArmsLength && !Has(COMBAT_DISTANCE)) || IsBlocked(_target->Position2D())) {
            CloseIn(sqrDistance);
        } else {
            KeepRange(sqrDistance);
        }
    } else if (sqrDistance > pursuitDistance * pursuitDistance) {
        // A creature that cannot walk has no way to follow, so beyond pursuitDistance it gives up
        // the target.
        _target = {};
        return false;
    }
    // The target is tested again because the movement calls above have run since HasTarget was
    // asked.
    if (_target && !IsWalledOff(_target->Position2D())) AI(sqrDistance);
    return true;
}

void AIController::Idle(float sqrDistance) {
    if (selectedForDebug) Trace(Format("FixedUpdateTick 3 [{0}] HasTarget - NO", Owner()->Name()));
    if (speed_move <= 0) {
        Halt();
        return UpdateTarget();
    }
    // Else a burrower that lost its prey would stay underground, where nothing can hurt it.
    if (run) StopRunning();
    // A creature that has not yet noticed anyone strolls at 0.65, unless it is human. One already
    // at 0.5 or slower keeps its pace, since 0.65 would speed it up.
    if (!firstTarget && speed_mod > kAlreadySlowPace && _creature->faction != c::Factions::Human)
        speed_mod = kUnawarePace;

    // By distance alone, it walks below 50, stands and looks from 50 to just under 100, and does
    // nothing from 100 on, not even to containers. A follower walks at any distance, as does one
    // with walkAnyway until nextWalk.
    if (sqrDistance < kSqrAwakeRange || followTarget || (walkAnyway && Time::Now() < nextWalk)) {
        Walk(sqrDistance);
    } else if (sqrDistance < kSqrWatchfulRange) {
        Halt();
        UpdateTarget();
    } else {
        return;
    }
    if (Has(AIExtraBehavior::AGR_CONTAINERS)) AttackContainers();
}

void AIController::AttackContainers() {
    if (Time::Now() <= nextAttack) return;
    for (const RayHit& hit : Physics::RaycastAll(Position2D(), Facing(), _creature->attackDistance, targets)) {
        if (!hit.collider->GetComponent<Container>()) continue;
        RotateTo(hit.collider->Position2D());
        Attack(attack::kWarriorSpeed1);
        // The next swing waits 1.5 to 4 seconds, and until then the test at the top ends the call
        // before a ray is cast.
        nextAttack = Time::Now() + Random::Range(1.5f, 4.f);
    }
}

void AIController::UpdateTick() {
    if (!controlled) return;
    for (const Ref<SceneObject>& summon : spawnList) {
        if (summon && summon->ActiveInHierarchy()) summon->GetComponent<AIController>()->UpdateTick();
    }
}

void AIController::UpdateAnimator() {
    if (!anim) return;
    if (_ai) {
        // An x of infinity or of zero counts as having no destination.
        const bool hasDestination = _ai->destination.x != kInfinity && _ai->destination.x != 0;
        anim->SetBool(moveParameter_, hasDestination && _ai->HasPath() && !_ai->ReachedEndOfPath());
    } else {
        // Without an agent, movement is read from Direction. The threshold equals a squared length
        // of 0.001: a length of 0.05 gives 2.5 and walks, 0.02 gives 0.4 and stands. Infinite
        // values do not count as walking.
        const float speed = 1000 * Direction().SqrLength();
        anim->SetBool(moveParameter_, speed >= 1 && std::isfinite(speed));
    }
}

}  // namespace gloam
