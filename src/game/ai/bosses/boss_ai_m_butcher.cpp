/*
 * Decides what a two-phase melee boss does on each physics step. OnPhysicsStep passes a row of
 * gates (fight begun, chain dash, target, intro, phase change) before he turns and Act chooses
 * between side-stepping, a long attack, a short one and walking in. The Choose methods return an
 * animator trigger or null, and Perform plays it with a rest. Separate timers pace the kinds of
 * attack, while secondPhase opens the chain attacks and sideMove with sideMoveMod carries a side
 * step from one step to the next.
 */
#include "game/ai/bosses/boss_ai_m_butcher.h"

#include "game/actors/actor_rules.h"
#include "game/actors/creature.h"
#include "game/combat/modify_line_renderer.h"
#include "game/player/player_controller.h"
#include "game/world/followers.h"
#include "platform/render/sprite.h"

namespace gloam {

REFLECT(BossAI_M_Butcher, Duellist) {
    FIELDS(collBlade, collAxe1, collAxe2, collShaft_blade, collShaft_axe1, collShaft_axe2, legsRoot, fireballPrefab,
           fireExplosionPrefab, firePreview, dummyAxe_Prefab, dummyBlade_Prefab, axe_def, axe_inGround, mlr_blade,
           mlr_axe);
    METHODS(ChangeWeaponState, ChangeState_CollBlade, ChangeState_CollAxe_TwoHanded, ChangeState_CollAxe, SpawnDummy,
            ChangeState_ChainDush);
    METHODS(ArchEvent_3, ArchEvent_Circle, ArchFireball_Single, ArchFireballs, AttachFirePreview, ButcherExplosion);
}
REFLECT(MB_StartFight, StateBehaviour) {}

namespace {

constexpr float kSecondPhaseBelowPercent = 60;
constexpr float kDesperateBelowPercent = 35;
constexpr float kSecondPhaseAngle = 50;
constexpr float kSecondPhaseRest = 2;

constexpr float kSideStepAngle = 60;
// The two ranges differ on purpose of steadiness: waiting starts below 15, but a side step already
// under way goes on up to 20, so he does not flicker between the two at the edge.
constexpr float kSqrWaryRange = 15;
constexpr float kSqrStaysWaryRange = 20;
constexpr float kSideStepSeconds = 4;
constexpr float kSideStepLength = 2.5f;
constexpr float kSqrNominalStep = 4;
constexpr float kSideClearance = 2;
constexpr int kSideTries = 6;
constexpr float kAheadAngle = 30;
constexpr float kBackJumpChance = 0.3f;
constexpr float kBackJumpClearance = 3;
constexpr float kWalkDamping = 0.05f;

constexpr float kSqrKickRange = 4;
constexpr float kSqrShortRange = 10;
constexpr float kSwingAngle = 35;
constexpr float kShortRest = 2;

constexpr float kSqrLongFrom = 3;
constexpr float kLongAngle = 45;
constexpr float kRestAfterLong = 1.4f;
constexpr float kLongRest = 3.5f;
constexpr float kSqrRushFrom = 12;
constexpr float kRushChance = 0.3f;
constexpr float kRunRest = 5;
constexpr float kDashRest = 8;
constexpr float kSqrVolleyFrom = 35;
constexpr float kCloseVolleyChance = 0.1f;
constexpr float kVolleyAngle = 15;
constexpr float kVolleyRest = 3;
constexpr float kMainRest = 2;
constexpr float kSqrJumpFrom = 8;
constexpr float kJumpAngle = 20;

}  // namespace

void BossAI_M_Butcher::OnFirstFrame() {
    // CheckHero comes first because Initialize picks level and growth by isHero.
    CheckHero();
    Initialize();
    anim->SetFloat("animSpeed", animSpeed);
    // Holds him in place through the intro; InitFinish sets it to 1 when MB_StartFight's state is
    // left.
    staing = 0;
    ChangeWeaponState(0);
    if (!isHero) Challenge(Scene::FindComponent<PlayerController>());
    StartFight();
}

void BossAI_M_Butcher::InitFinish() {
    StartFight();
    staing = 1;
    CheckOtherTargets();
}

void BossAI_M_Butcher::OnPhysicsStep() {
    if (!FightStarted) return;
    _creature->FixedUpdateTick();
    // From here StepChainDush owns the step until the state returns to _none; he neither seeks
    // targets nor turns in the usual way.
    if (chainDushState != ChainDushState::_none) return StepChainDush();
    CheckOtherTargets();
    if (!_target) return Stand();

    const Sighting foe = SightTarget();
    // Stands before the staing test, so the chains are also checked while he is held in place.
    DamageAlongChains();
    if (staing == 0) return Stand();
    // Happens once, and only with the foe within 50 degrees of his front. Champions stay in the
    // first phase.
    if (!secondPhase && !isHero && foe.angle < kSecondPhaseAngle &&
        _creature->HP_persent() < kSecondPhaseBelowPercent) {
        secondPhase = true;
        anim->SetBool("SecondPhase", true);
        nextAttack = In(kSecondPhaseRest);
        return;
    }
    FaceTarget();
    if (Act(foe)) AnimateWalk(foe);
}

bool BossAI_M_Butcher::Act(const Sighting& foe) {
    const bool waits = Time::Now() < nextAttack && (foe.sqrDistance < kSqrWaryRange || sideMoveMod);
    // A foe more than 60 degrees off his front leads to a side step even when an attack is due.
    if (foe.angle > kSideStepAngle || waits) return SideStep(foe);

    // Long attacks need a foe beyond about 1.7 units, but below 35 percent health he uses them at
    // any distance.
    if ((foe.sqrDistance > kSqrLongFrom || _creature->HP_persent() < kDesperateBelowPercent) && IsDue(nextLongAttack)) {
        StopSideStepping();
        AttackFirstPhase_Long(foe);
    } else if (foe.sqrDistance < kSqrShortRange) {
        StopSideStepping();
        if (CanAttack()) AttackFirstPhase(foe);
    } else {
        Approach(foe, false);
    }
    return true;
}

bool BossAI_M_Butcher::SideStep(const Sighting& foe) {
    // Up stands for no side chosen. Each side step moves nextBackMove 4 seconds ahead, so the side
    // is kept while he goes on stepping and is drawn anew after a pause.
    if (sideMove == GlobalDirection::Up || IsDue(nextBackMove)) {
        if (secondPhase && foe.angle < kAheadAngle && foe.sqrDistance < kSqrKickRange && Chance(kBackJumpChance) &&
            !CheckObstacle(GlobalDirection::Down, kBackJumpClearance)) {
            anim->SetTrigger("dush_back");
            nextBackMove = In(kSideStepSeconds);
            return false;
        }
        if (!ChooseSide()) return false;
    }
    // The goal moves along with him and is not reached, so a fixed squared distance is passed in
    // place of the real 6.25.
    MoveMain(Position2D() + Towards(sideMove) * kSideStepLength, kSqrNominalStep, false);
    nextBackMove = In(kSideStepSeconds);
    sideMoveMod = foe.sqrDistance <= kSqrStaysWaryRange;
    return true;
}

bool BossAI_M_Butcher::ChooseSide() {
    for (int attempt = 0; attempt < kSideTries; ++attempt) {
        // Has to yield 1 to 3: 0 is straight ahead, and Towards has just four entries. Draws may
        // repeat, so six failures do not prove that each side is blocked.
        sideMove = static_cast<GlobalDirection>(Random::Range(1, 4));
        if (!CheckObstacle(sideMove, kSideClearance)) return true;
    }
    StopSideStepping();
    return false;
}

Vec2 BossAI_M_Butcher::Towards(GlobalDirection side) const {
    // The order follows GlobalDirection's values: 0 ahead, 2 behind, 1 and 3 to the sides.
    const std::array ways{Facing(), Owner()->Up(), -Facing(), -Owner()->Up()};
    return ways[static_cast<int>(side)];
}

bool BossAI_M_Butcher::CheckObstacle(GlobalDirection side, float distance) const {
    return static_cast<bool>(Physics::Raycast(Position2D(), Towards(side), distance, obstaclesLayer));
}

void BossAI_M_Butcher::StopSideStepping() {
    sideMoveMod = false;
    sideMove = GlobalDirection::Up;
}

void BossAI_M_Butcher::Stand() {
    Halt();
    legsRoot->SetLocalAngle(0);
}

// He shuffles his feet while he turns on the spot.
void BossAI_M_Butcher::AnimateWalk(const Sighting& foe) const {
    const Vec2 stride = OwnVelocity().ClampedTo(1);
    // Turning without walking gives no stride, so the sign of the foe's angle drives the feet
    // instead.
    Ease("Move_H", foe.angle > kAheadAngle && IsZero(stride) ? Sign(foe.signedAngle) : stride.y, kWalkDamping);
    Ease("Move_V", stride.x, kWalkDamping);
}

void BossAI_M_Butcher::AttackFirstPhase(const Sighting& foe) {
    const float roll = Random::Value();
    ChangeWeaponState(0);
    legsRoot->SetLocalAngle(0);
    // No rest is set here, so he can turn further and try again on the next step.
    if (foe.angle >= kSwingAngle) return;
    // With a foe within 2 units, the first phase gives the axe 40 percent, fire 12, kicks 16.8 and
    // the blade 31.2. In the second phase fire drops out: 40, 21 and 39.
    if (roll >= 0.6f) return Perform({"axeAttack", kShortRest});
    if (!secondPhase && Chance(0.2f)) return Perform({"attackFire_single", kShortRest});
    if (foe.sqrDistance < kSqrKickRange && Chance(0.35f))
        return Perform({Chance(0.65f) ? "attackKick" : "attackKick2", kShortRest});
    Perform({Chance(0.3f) ? "blade180" : "blade180_short", kShortRest});
}

void BossAI_M_Butcher::AttackFirstPhase_Long(const Sighting& foe) {
    const float roll = Random::Value();
    ChangeWeaponState(0);
    legsRoot->SetLocalAngle(0);
    if (foe.angle >= kLongAngle) return;

    const char* trigger = nullptr;
    if (foe.sqrDistance > kSqrRushFrom && foe.angle < kSwingAngle && roll < kRushChance && IsDue(nextLongAttack_run)) {
        trigger = ChooseRush();
    } else if (foe.sqrDistance > kSqrVolleyFrom || Chance(kCloseVolleyChance)) {
        trigger = ChooseVolley(foe, roll);
    } else {
        trigger = ChooseMainAttack(foe);
    }
    // An empty choice sets neither rest nor nextLongAttack, so the next long attempt may come on
    // the very next step.
    if (!trigger) return;
    Perform({trigger, kRestAfterLong});
    // Longer than the 1.4 seconds given to Perform, which leaves room for short attacks in
    // between.
    nextLongAttack = In(kLongRest);
}

const char* BossAI_M_Butcher::ChooseRush() {
    if (!secondPhase) {
        nextLongAttack_run = In(kRunRest);
        return "attackRun";
    }
    // Without a place for the axe the rush is dropped before its timer is set.
    if (!TryGetAxeChainPosition()) return nullptr;
    chainDushState = ChainDushState::StartAxeChain;
    anim->SetInteger("attackChainDushState", 0);
    nextLongAttack_run = In(kDashRest);
    return "attackChainDush_start";
}

const char* BossAI_M_Butcher::ChooseVolley(const Sighting& foe, float roll) {
    if (foe.angle >= kVolleyAngle || !IsDue(nextLongAttack_arch)) return nullptr;
    nextLongAttack_arch = In(kVolleyRest);
    // This is the roll already tested for a rush. If one was possible, rolls under 0.3 are used
    // up, and in the second phase knives get 0.25 of the remaining 0.7, about 36 percent;
    // otherwise 55.
    if (!secondPhase || roll < 0.55f) return "throwKnives";
    return Chance(0.62f) ? "attackFire_single" : "attackFire";
}

const char* BossAI_M_Butcher::ChooseMainAttack(const Sighting& foe) {
    if (!IsDue(nextLongAttack_main)) return nullptr;
    // Set before the choice, so it also runs when ChooseChainAttack returns null.
    nextLongAttack_main = In(kMainRest);
    // The first phase splits 60 to 40 between attackLunge and attack360. The second gives chains
    // 60 percent, attack360 16, attackLunge2 14.4 and the other two lunges 4.8 each.
    if (secondPhase && Chance(0.6f)) return ChooseChainAttack(foe);
    if (!Chance(0.6f)) return "attack360";
    if (!secondPhase) return "attackLunge";
    return Chance(0.6f) ? "attackLunge2" : Chance(0.5f) ? "attackLunge3" : "attackLunge";
}

const char* BossAI_M_Butcher::ChooseChainAttack(const Sighting& foe) {
    if (foe.sqrDistance > kSqrShortRange && foe.angle < kSwingAngle && Chance(0.2f)) return "attackChainLunge";
    // Within this 70 percent the blade gets 40 percent, the axe 0.6 * 0.4 = 24 and both together
    // 36.
    if (Chance(0.7f)) return Chance(0.4f) ? "attackChainBlade" : Chance(0.4f) ? "attackChainAxe" : "attackChainDouble";
    return foe.sqrDistance > kSqrJumpFrom && foe.angle < kJumpAngle ? "attackJump" : nullptr;
}

// A death in the middle of the intro also leaves the state.
void MB_StartFight::OnStateExit(Ref<Animator> animator, const AnimatorStateInfo& /*state*/, int /*layer*/) {
    const Ref<BossAI_M_Butcher> butcher = animator->GetComponent<BossAI_M_Butcher>();
    // An inactive butcher is left alone, so that leaving the state does not start his fight.
    if (butcher && butcher->Owner()->ActiveInHierarchy()) butcher->InitFinish();
}

}  // namespace gloam
