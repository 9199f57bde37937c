// One physics step of the paladin: his phases, and what he does at each distance and angle.
#include "game/actors/actor_rules.h"
#include "game/actors/mob.h"
#include "game/ai/bosses/boss_ai_paladin.h"
#include "platform/animation/animator.h"

namespace gloam {
namespace {

constexpr float kSecondPhaseBelowHealth = 0.6f;
constexpr float kFirstRockDelay = 10;
// Rolled once per physics step after the timer has run out, so he waits about 20 more steps on
// average.
constexpr float kRockChance = 0.05f;
constexpr float kRockWalkPace = 1.2f;
constexpr float kSqrNearRock = 10;

// These four are squared distances, to be compared without a root: 3 is about 1.73 units, 5 about
// 2.24, 2.4 about 1.55 and 0.6 about 0.77.
constexpr float kSqrFar = 3;
constexpr float kSqrRanged = 5;
constexpr float kSqrMelee = 2.4f;
constexpr float kSqrCrowded = 0.6f;
constexpr float kAheadAngle = 45;
constexpr float kFlankAngle = 40;
constexpr float kSwingAngle = 30;
constexpr float kAimedAngle = 15;

constexpr float kGuardedPace = 0.8f;
constexpr float kThrowRestSeconds = 5;
constexpr float kSpinRestSeconds = 6;

}  // namespace

// Damage wakes him if the fight has not begun. Later the order of the checks gives the rock phase
// precedence: while it runs the step ends, and the walk towards it takes the whole step, so no
// attack or change of phase breaks in.
void BossAI_Paladin::OnPhysicsStep() {
    if (_creature->initialed && !FightStarted && HealthBelow(1)) return WakeFromHit();
    if (!FightStarted || rockPhase || !BeginStep()) return;
    if (rockPhaseStart) return WalkToRock();
    if (staing == 0) Halt();
    if (ChangePhase()) return;

    anim->SetBool("Block", block);
    const float sqrDistance = SqrDistanceTo(_target);
    const float angle = AngleTo(_target->Position2D());
    // A target that is near but in front still gets the far tactics one time in five, which lets
    // him raise his guard at close range. With `staing` at 0 the choice falls to FightUpClose,
    // where both attacks are barred and Approach remains.
    const bool far = (sqrDistance > kSqrFar || (angle < kAheadAngle && Chance(0.2f))) && staing > 0;
    far ? FightFromAfar(sqrDistance, angle) : FightUpClose(sqrDistance, angle);
    UpdateAnimator();
}

// True ends the step. `secondPhase` is set together with the trigger, so the trigger goes out
// once, while the body changes later in SecondPhaseEvent. If health climbs back above 0.6 the
// shape stays, but no rock phase begins.
bool BossAI_Paladin::ChangePhase() {
    if (!HealthBelow(kSecondPhaseBelowHealth)) return false;
    if (!secondPhase) {
        Staing(0);
        anim->SetTrigger("SecondPhase");
        secondPhase = true;
        rockTimer = Time::Now() + kFirstRockDelay;
        return true;
    }
    rockPhaseStart = Time::Now() > rockTimer && Chance(kRockChance);
    return rockPhaseStart;
}

void BossAI_Paladin::WalkToRock() {
    speed_mod = kRockWalkPace;
    const float sqrDistance = SqrDistance(rockPosition, Position2D());
    MoveMain(rockPosition, sqrDistance, true);
    // Squared 10 is about 3.2 units, so he stops well short of the exact spot.
    if (sqrDistance < kSqrNearRock) StartRockPhase();
}

void BossAI_Paladin::FightFromAfar(float sqrDistance, float angle) {
    if (IsBlocked(_target->Position2D())) {
        MoveMain(_target->Position2D(), sqrDistance, true);
    } else if (sqrDistance > kSqrRanged && angle < kAimedAngle && Chance(0.25f)) {
        if (Chance(0.1f) && Time::Now() > nextSkill && !HummerGo->ActiveSelf()) return UseHummerSkill();
        if (Chance(0.03f) && Time::Now() > archNext) ShieldArch();
    } else if (!secondPhase && Chance(0.1f) && Time::Now() > blockNext) {
        // Both arguments read the old `block`: raising the shield slows him to 0.8, lowering it
        // restores 1.
        SetGuard(!block, block ? 1 : kGuardedPace);
        blockNext = Time::Now() + shieldCD;
    } else {
        Approach(sqrDistance, -Facing() - Owner()->Up());
    }
}

void BossAI_Paladin::FightUpClose(float sqrDistance, float angle) {
    // The spin answers a target beyond 40 degrees and the strike one within 30. Between the two he
    // just approaches, which gives him time to turn.
    if (angle > kFlankAngle && secondPhase && Chance(0.2f) && Time::Now() > nextSkill && staing > 0) {
        anim->SetTrigger("Attack360");
        nextSkill = Time::Now() + kSpinRestSeconds;
    } else if (sqrDistance < kSqrMelee && Time::Now() > nextAttack && angle < kSwingAngle && staing > 0) {
        Strike(angle);
        nextAttack = Time::Now() + mob->attackCD * (secondPhase ? 0.5f : 1);
    } else {
        Approach(sqrDistance, -Facing());
    }
}

// The rolls follow one another. In the first phase, within 15 degrees, the hunt comes in 30% of
// strikes, the speed attack in 52.5% and the strength attack in 17.5%. In the second phase half of
// all strikes go to the two special triggers first.
void BossAI_Paladin::Strike(float angle) {
    if (secondPhase && Chance(0.5f)) return anim->SetTrigger(Chance(0.75f) ? "AttackStr2" : "AttackHunt2");
    if (angle < kAimedAngle && Chance(0.3f)) return anim->SetTrigger("AttackHunt");
    Attack(Chance(0.75f) ? attack::kWarriorSpeed1 : attack::kWarriorStrength1);
}

void BossAI_Paladin::Approach(float sqrDistance, Vec2 stepBack) {
    const bool crowded = sqrDistance <= kSqrCrowded;
    MoveMain(crowded ? Position2D() + stepBack : _target->Position2D(), sqrDistance, !crowded);
}

void BossAI_Paladin::SetGuard(bool raised, float pace) {
    block = raised;
    speed_mod = pace;
    anim->SetBool("Block", raised);
}

void BossAI_Paladin::UseHummerSkill() {
    // The hammer becomes active only at the animation event, so this stamp is what stops a second
    // throw from being triggered in between.
    nextSkill = Time::Now() + kThrowRestSeconds;
    anim->SetTrigger("Hummer");
    SetGuard(false, 1);
}

void BossAI_Paladin::ShieldArch() {
    archNext = Time::Now() + mob->attackCD * 2;
    // Tested from the top down: 0.9 of health gives 3, 0.5 gives 5 and 0.1 gives 7.
    multiArch = HealthAbove(0.88f) ? 3 : HealthAbove(0.15f) ? 5 : 7;
    anim->SetTrigger("Arch");
}

}  // namespace gloam
