// What the paladin's animations set off: the hammer's flight, his change of shape, the spin and the rock phase.
#include "game/actors/actor_rules.h"
#include "game/actors/feedback.h"
#include "game/actors/mob.h"
#include "game/ai/bosses/boss_ai_paladin.h"
#include "game/ai/bosses/paladin_hummer.h"
#include "game/ui/blood_manager.h"
#include "platform/animation/animator.h"

namespace gloam {
namespace {

// This much is added to the stored flight time at each second-phase throw, and
// PaladinHummer::TimedDamage caps the sum.
constexpr float kLongerFlightSeconds = 1;

constexpr int kMutationPools = 3;
constexpr int kMutantArmor = 120;
constexpr float kMutantAnimSpeed = 1.15f;
constexpr float kMutantTurnSpeed = 3;
constexpr float kMutantScale = 1.6f;
constexpr float kMutantPace = 1.3f;
constexpr float kNoGuardSeconds = 99;

constexpr float kSpinRadius = 1.8f;
constexpr float kSpinPush = 2.5f;

constexpr int kRockArmor = 180;
constexpr float kRockSpread = 3.5f;
constexpr float kWidestRock = 10;
constexpr float kRockEndingSeconds = 0.4f;
constexpr float kRockBackSeconds = 5;
constexpr float kRockFallSeconds = 2;

}  // namespace

// Throw and catch share this event, so the first two lines must read `hummerSkill` before it is
// flipped. On a throw, ThrowHammer also copies the pose of HummerChild before that is hidden. The
// event runs at both ends of a flight, so the wait for the next skill starts afresh at the catch.
void BossAI_Paladin::HummerSkillEvent() {
    hummerSkill ? HummerGo->SetActive(false) : ThrowHammer();
    HummerChild->SetActive(hummerSkill);
    hummerSkill = !hummerSkill;
    nextSkill = Time::Now() + useSkillCD;
}

// In the second phase it homes in, and every throw stays out longer than the last.
void BossAI_Paladin::ThrowHammer() {
    // Flight time, homing and pose are set before the hammer is activated, because its OnEnable
    // starts the flight clock and falls back on its own position when there is no hero.
    PaladinHummer& hammer = *HummerGo->GetComponent<PaladinHummer>();
    if (secondPhase) hammer.timeToActive += kLongerFlightSeconds;
    hammer.follow = secondPhase;
    HummerGo->SetPosition(HummerChild->Position());
    HummerGo->SetAngle(HummerChild->Angle());
    HummerGo->SetActive(true);
}

// Meant to run once per fight: the armour and animation speed are changed relative to their
// present values, so a second run would add another 120 armour and speed him up by 1.15 again.
// ChangePhase sends the trigger a single time.
void BossAI_Paladin::SecondPhaseEvent() {
    for (int pool = 0; pool < kMutationPools && BloodManager::Instance; ++pool)
        BloodManager::Instance->SpawnBlood(BloodType::poison, Position2D(), range);
    ShowExtraArms(true);
    mob->mobClass = MobClassess::mutant;
    mob->bloodType = BloodType::poison;
    mob->Armor += kMutantArmor;
    animSpeed *= kMutantAnimSpeed;
    anim->SetFloat("animSpeed", animSpeed);
    speed_rotate = kMutantTurnSpeed;
    Owner()->SetLocalScale(kMutantScale);
    SetGuard(false, kMutantPace);
    blockNext = Time::Now() + kNoGuardSeconds;
    Attack360Event();
}

// The change of shape lands this same blow, since SecondPhaseEvent calls it directly.
void BossAI_Paladin::Attack360Event() {
    Blast(kSpinRadius, targets, {.dmg = mob->attackDamage}, kSpinPush);
    feedback::PlayAt(SFX_Abyss, Position2D());
}

void BossAI_Paladin::PlaySFX_Scream() {
    feedback::PlayAt(SFX_Scream, Position2D());
}

// While `rockPhase` is set, OnPhysicsStep returns before it moves or attacks. EndRockPhase lifts
// this again, and it is reached through the coroutine that RockEvent starts.
void BossAI_Paladin::StartRockPhase() {
    staing = 0;
    rockPhase = true;
    Halt();
    rigid->freezePosition = rigid->freezeRotation = true;
    anim->SetBool("rockPhase", true);
}

void BossAI_Paladin::RockEvent() {
    InstParticles(0);
    Start(RockCoroutine());
}

// `i` weakens the shake by 0.1 a step: 0.4 for 0, 0.3 for 1, 0.1 for 3, and about nothing for 4.
// Any `i` but 0 places the rocks ahead of him.
void BossAI_Paladin::InstParticles(int i) {
    feedback::SpawnFor(kRockFallSeconds, Particles2, Ahead(i == 0 ? 0 : 1), Random::Range(0.f, 360.f));
    const float shake = 0.4f - 0.1f * i;
    feedback::ShakeAll(shake, shake);
    feedback::PlayAt(SFX_StoneCrashes, Position2D());
}

Routine BossAI_Paladin::RockCoroutine() {
    RockParticles->SetActive(true);
    // The armour later goes back to this saved number, so a change made to it during the phase
    // does not last.
    const int usualArmor = std::exchange(mob->Armor, mob->Armor + kRockArmor);
    const float end = Time::Now() + rockTime;
    range = rockRange;
    for (bool ending = false; Time::Now() < end;) {
        PetrifyAround();
        // With the usual 0.05 seconds between passes, several fall into the last 0.4 seconds. The
        // flag lets the first of them spawn the effect and holds back the rest.
        if (end - Time::Now() < kRockEndingSeconds && !std::exchange(ending, true))
            feedback::SpawnFor(kRockBackSeconds, RockParticlesBack, Position());
        co_await Seconds(rockCD);
    }
    mob->Armor = usualArmor;
    EndRockPhase();
}

void BossAI_Paladin::PetrifyAround() {
    // The area grows by a fixed amount per pass, not by elapsed time, so a shorter `rockCD` also
    // widens it faster.
    range = Clamp(range + kRockSpread * Time::kStep, rockRange, kWidestRock);
    // His own scale is divided out: at 1.6, a range of 3.2 gives the mark a scale of 2.
    if (RockMark) RockMark->SetLocalScale(range / Owner()->LocalScale().x);
    for (const Ref<Creature>& victim : ComponentsAround<Creature>(Position2D(), range, targets)) {
        if (victim->faction != mob->faction) victim->AddPetrification(RockDebuff);
    }
}

void BossAI_Paladin::EndRockPhase() {
    // `rockPhaseStart` has to fall together with `rockPhase`, or the next physics step would send
    // him back into WalkToRock.
    rockPhase = rockPhaseStart = false;
    rockTimer = Time::Now() + rockMainCD;
    RockParticles->SetActive(false);
    rigid->freezePosition = false;
    rigid->freezeRotation = true;
    speed_mod = 1;
    anim->SetBool("rockPhase", false);
}

}  // namespace gloam
