/*
 * Drives a champion who lunges, slashes, shoots volleys, throws his sword and sets his blades on
 * fire. Each physics step either fetches the thrown sword or fights by distance, and
 * throwedSwordTemp is the switch between the two: ThrowSword sets it and GetSwordFromWall destroys
 * the sword. The step itself only moves him and triggers animations, whose events then call the
 * methods that throw, shoot or light. The other shared state is fireSwords, which changes his
 * pace, damage and arrows and rules out throws and spikes.
 */
#include "game/ai/bosses/boss_ai_h_skeleton_giant.h"

#include "game/actors/actor_rules.h"
#include "game/actors/creature.h"
#include "game/actors/feedback.h"
#include "game/world_objects/trap_spikes_trigger.h"
#include "platform/animation/animator.h"
#include "platform/render/sprite_renderer.h"

namespace gloam {

REFLECT(BossAI_H_SkeletonGiant, Duellist) {
    FIELDS(realSwordTransform, throwSwordPrefab, bladeL, bladeR, defaultMat, fireMat, defaultArrowPrefab,
           fireArrowPrefab);
    METHODS(MultiArch, ThrowSword, GetSwordFromWall, FireSwords);
}

namespace {

// The ranges are squared: 5 is about 2.2 units, 12 about 3.5 and 15 about 3.9.
constexpr float kSqrCloseRange = 5;
constexpr float kSqrCrowdedRange = 4;
constexpr float kSqrLungeRange = 12;
constexpr float kSqrShootingRange = 15;
constexpr float kSqrSpikesRange = 7;
constexpr float kSqrPickUpRange = 4;
constexpr float kPickUpAngle = 10;
constexpr float kThrowAngle = 15;
constexpr float kAheadAngle = 30;
constexpr float kFlareAngle = 35;
constexpr float kSwingAngle = 40;
constexpr float kBehindAngle = 110;

constexpr float kMeleeRest = 3;
constexpr float kShotRest = 4;
constexpr float kSpikesRest = 7;
constexpr float kThrowChance = 0.3f;
constexpr int kThrownDamageFactor = 5;
constexpr float kFetchingPace = 1.5f;

constexpr float kIgnitesBelow = 0.6f;
constexpr float kIgniteChance = 0.05f;
constexpr float kFireSeconds = 15;
constexpr float kBurningPace = 1.35f;
constexpr float kBurningDamage = 1.5f;
constexpr Color kBurningTint{1, 0.5f, 0.5f, 1};
constexpr float kWideVolleyBelow = 0.7f;
constexpr int kNarrowVolley = 3;
constexpr int kWideVolley = 5;

}  // namespace

void BossAI_H_SkeletonGiant::OnFirstFrame() {
    BeginAsChampion();
    ShowBlades();
}

void BossAI_H_SkeletonGiant::OnPhysicsStep() {
    if (!BeginStep() || staing == 0 || !canMove) return StandStill();
    const Sighting foe = SightTarget();
    // Being obstructed comes before all else, even the way to a thrown sword.
    if (IsObstructed()) return anim->SetTrigger("AttackFast2");

    if (throwedSwordTemp) {
        FetchSword(foe.blocked);
    } else {
        // A sword that he never reached crumbles, and he draws another.
        feedback::Show(realSwordTransform, true);
        // Set again in each step, because fetching a sword leaves its own pace behind.
        speed_mod = fireSwords ? kBurningPace : 1;
        if (!foe.blocked) FaceTarget();
        if (WantsToChangeFire()) return anim->SetTrigger("FireSwords");
        foe.sqrDistance > kSqrCloseRange ? FightFromAfar(foe) : FightCloseUp(foe);
    }
    AnimateStride(OwnVelocity().Normalized());
}

void BossAI_H_SkeletonGiant::FetchSword(bool foeIsHidden) {
    const Sighting sword = Sight(throwedSwordTemp->Position());
    speed_mod = kFetchingPace;
    // He walks until he is within 2 units of the sword, then turns on the spot until it lies
    // within 10 degrees, and only then reaches for it.
    if (sword.sqrDistance > kSqrPickUpRange) return Approach(sword, foeIsHidden);
    if (sword.angle > kPickUpAngle) return RotateToPoint(sword.point, GlobalDirection::Right, true, false);
    anim->SetTrigger("GetSword");
}

bool BossAI_H_SkeletonGiant::WantsToChangeFire() const {
    // Burning blades go out as soon as the timer is due. Lighting them also needs health below 60
    // percent and a 5 percent roll, which is repeated at each call and so takes about 20 tries on
    // average once the timer is due.
    return (fireSwords || (HealthBelow(kIgnitesBelow) && Chance(kIgniteChance))) && IsDue(fireSwordsTimer);
}

void BossAI_H_SkeletonGiant::FightFromAfar(const Sighting& foe) {
    if (foe.blocked) return Approach(foe, true);
    const bool ready = foe.angle < kAheadAngle && CanAttack();
    if (ready && foe.sqrDistance < kSqrLungeRange) return Perform({"AttackLunge", kMeleeRest});
    // Between the lunge and the shooting range, from 12 to 15 squared, he has neither attack and
    // closes in unless the spikes apply.
    if (ready && foe.sqrDistance > kSqrShootingRange) {
        const bool throws = !fireSwords && foe.angle < kThrowAngle && Chance(kThrowChance);
        return Perform({throws ? "AttackThrow" : "AttackArch", kShotRest});
    }
    if (!TrySpikes(foe)) Approach(foe, false);
}

void BossAI_H_SkeletonGiant::FightCloseUp(const Sighting& foe) {
    if (foe.blocked) {
        // He backs away from a hidden foe only when it is within 2 units and his attack is still
        // resting; otherwise he heads for it.
        const bool stepsBack = foe.sqrDistance < kSqrCrowdedRange && Time::Now() < nextAttack;
        return MoveMain(stepsBack ? InFront(-1) : foe.point, foe.sqrDistance, true);
    }
    if (foe.angle < kSwingAngle && CanAttack()) {
        const float roll = Random::Value();
        // The three swings get 33, 31 and 36 percent.
        return Perform({roll < 0.33f ? "AttackScissors" : roll < 0.64f ? "AttackFast1" : "AttackFast2", kMeleeRest});
    }
    // The goal lies on the far side of him, twice as far off as the foe: from (0, 0) with a foe at
    // (1, 0) he makes for (-2, 0), which opens the distance again.
    if (!TrySpikes(foe)) MoveMain(Position2D() - 2 * (foe.point - Position2D()), foe.sqrDistance, false);
}

bool BossAI_H_SkeletonGiant::TrySpikes(const Sighting& foe) {
    // The spikes answer a foe behind his back, more than 110 degrees off and within about 2.6
    // units. They rest on nextAgr, apart from his other attacks.
    if (fireSwords || foe.angle <= kBehindAngle || foe.sqrDistance >= kSqrSpikesRange || !IsDue(nextAgr)) return false;
    nextAgr = In(kSpikesRest);
    anim->SetTrigger("AttackSpikes");
    return true;
}

void BossAI_H_SkeletonGiant::MultiArch() {
    Volley(HealthBelow(kWideVolleyBelow) ? kWideVolley : kNarrowVolley);
}

void BossAI_H_SkeletonGiant::Volley(int shots) {
    // ArchEvent is handed neither the number of shots nor the arrow, so both are set before the
    // call.
    multiArch = shots;
    arrowGo = fireSwords ? fireArrowPrefab : defaultArrowPrefab;
    ArchEvent(1);
}

void BossAI_H_SkeletonGiant::ThrowSword() {
    throwedSwordTemp = Hurl(throwSwordPrefab, InFront(1), realSwordTransform->Angle(), kThrownDamageFactor);
    // The sword in his hand is hidden while the thrown copy is out, and GetSwordFromWall shows it
    // again.
    realSwordTransform->SetActive(false);
}

void BossAI_H_SkeletonGiant::GetSwordFromWall() {
    Destroy(throwedSwordTemp);
    realSwordTransform->SetActive(true);
}

void BossAI_H_SkeletonGiant::FireSwords() {
    // The same event lights the blades and puts them out. The rest below follows from the new
    // value, so the flip comes first.
    fireSwords = !fireSwords;
    ShowBlades();
    attackDamageMod = fireSwords ? kBurningDamage : 1;
    // The timer runs after either change: the blades burn for at least 15 seconds, and stay out
    // for at least as long.
    fireSwordsTimer = In(kFireSeconds);
    // The zones hold a copy of the damage, so it must be written again whenever the factor
    // changes: 20 becomes 30 with burning blades.
    for (const Ref<TrapSpikesTrigger>& zone : damageZones) zone->damage = _creature->Damage() * attackDamageMod;
    // Lighting up sends out five fire arrows whatever his health is, if the target is within 35
    // degrees.
    if (fireSwords && _target && SightTarget().angle < kFlareAngle) Volley(kWideVolley);
}

void BossAI_H_SkeletonGiant::ShowBlades() {
    for (const Ref<SpriteRenderer>& blade : {bladeL, bladeR}) {
        blade->material = fireSwords ? fireMat : defaultMat;
        blade->color = fireSwords ? kBurningTint : Color{1, 1, 1, 1};
        // Each blade object needs a first child, which is active only while the blades burn.
        blade->Owner()->Child(0)->SetActive(fireSwords);
    }
}

}  // namespace gloam
