/*
 * Decides what the pumpkin head does, one physics step at a time. OnPhysicsStep drives his
 * pumpkins, sights the target, and then tries a phase change, a summoning and an ordinary action,
 * in that order. Act picks the action by angle, distance and phase, and the timers nextAttack,
 * nextSpawn and dushNext space the moves out. Moves are started by animation triggers sent through
 * Fire, and the clips call back for shots, pumpkins and spikes. A speed_mod set for one move stays
 * in force until another sets it.
 */
#include "game/ai/bosses/boss_ai_m_pumpkin_head.h"

#include "game/actors/actor_rules.h"
#include "game/actors/creature.h"
#include "game/coop/boss_network_ctrl_pumpkinhead.h"
#include "game/world_objects/object_helpers.h"
#include "platform/animation/animator.h"
#include "platform/replication/network.h"

namespace gloam {

REFLECT_ENUM(BossAI_M_PumpkinHead::Phases, _Def, Killer, Hunter, Wizard);

REFLECT(BossAI_M_PumpkinHead, Duellist) {
    FIELDS(BossType, rightHandCollider, leftHandCollider, rightHandCollider_Box, leftHandCollider_Box, leftKillerHand,
           leftDefHand, crossbowOnBack, crossbowInHand);
    FIELDS(pumpkinPrefab, pumpksPositions, Spikes, particleLoop, showDebug);
    METHODS(StartFight, ArchEvent, ArchEvent_Pumpkin, SpawnPumpkins, GenerateSpikes, SFX_Scream, SFX_Store,
            EnableLeftKillerHand_Go, DisableLeftKillerHand_Go, DisableBackCrossbowHunter_Go);
    METHODS(EnableRightHand, DisableRightHand, EnableRightHand_Box, DisableRightHand_Box, EnableRightHand_Box_L,
            DisableRightHand_Box_L);
}

namespace {

using enum BossAI_M_PumpkinHead::Phases;

constexpr float kChangesBelow = 0.65f;
constexpr float kChangedPace = 1.2f;
constexpr float kChangedCooldown = 0.7f;
constexpr float kRestAfterChange = 1.5f;
constexpr float kKillerPace = 1.25f;

constexpr float kFirstSummonSeconds = 15;
constexpr float kSummonSecondsAfterChange = 8;
constexpr float kSummonRest = 20;
constexpr int kMostPumpkinsToSummon = 2;

constexpr float kTurningAngle = 35;
constexpr float kBesideAngle = 40;
constexpr float kSqrLashRange = 2;
constexpr float kLashRest = 1.5f;
constexpr float kSqrCloseRange = 2.6f;
constexpr float kCloseCooldowns = 1.35f;
constexpr float kReachesBelow = 0.75f;
constexpr float kReachAngle = 10;
constexpr float kSqrReachFrom = 3;
constexpr float kReachRest = 4;

// The hunter
constexpr float kSqrBiteRange = 5;
constexpr float kSqrBreathRange = 10;
constexpr float kSpecialChance = 0.1f;
constexpr float kShotAngle = 15;
constexpr float kFanAngle = 20;
constexpr float kDashLength = 3;
constexpr float kDashClearance = 1.3f;
constexpr float kDashRest = 2;
constexpr float kStepClearance = 2;
constexpr float kSqrBackOffRange = 15;
constexpr float kSqrApproachFrom = 9;
constexpr float kSqrAlwaysApproachFrom = 35;
constexpr float kKeepsDirectionSeconds = 3;
constexpr float kBackingPace = 0.7f;
constexpr float kSidlingPace = 0.6f;

}  // namespace

void BossAI_M_PumpkinHead::OnFirstFrame() {
    // This has to come before Initialize, which starts a champion's fight at once. CheckHero also
    // goes first, since Initialize branches on isHero.
    FightStarted = false;
    CheckHero();
    Initialize();
}

// In a lair it is his intro that starts the fight.
void BossAI_M_PumpkinHead::Initialize() {
    BossAI::Initialize();
    nextSpawn = In(kFirstSummonSeconds);
    // The hands start disarmed, so that a touch does no harm before a clip arms them.
    DisableRightHand();
    DisableRightHand_Box();
    DisableLeftKillerHand_Go();
    // The lair boss stops here and keeps the phase _Def until his health drops. A champion goes on
    // and takes BossType straight away.
    if (!isHero) return ChallengeLocalHero();
    anim->SetTrigger("changePhase_Killer");
    phase = BossType;
    StartFight();
}

void BossAI_M_PumpkinHead::OnFrame() {
    Duellist::OnFrame();
    if (!NetConfirm()) return;
    for (const Ref<AIController>& pumpkin : LivePumpkins()) pumpkin->UpdateTick();
}

std::vector<Ref<AIController>> BossAI_M_PumpkinHead::LivePumpkins() {
    // Destroyed and hidden pumpkins leave the member list here, which also keeps the count in
    // TrySummon current.
    std::erase_if(pumpkins, [](const Ref<AIController>& pumpkin) { return !pumpkin || !IsShown(pumpkin->Owner()); });
    // The callers loop over a copy, newest first, so the member list may change while a pumpkin is
    // being updated.
    return {pumpkins.rbegin(), pumpkins.rend()};
}

void BossAI_M_PumpkinHead::OnPhysicsStep() {
    if (!FightStarted || !canMove || !NetConfirm()) return;
    _creature->FixedUpdateTick();
    for (const Ref<AIController>& pumpkin : LivePumpkins()) {
        pumpkin->FixedUpdateTick();
        pumpkin->_creature->FixedUpdateTick();
    }
    // He must never hunt himself, so such a target is dropped before others are looked for.
    if (_target == Owner()) _target = {};
    CheckOtherTargets();
    anim->SetBool("Move", false);
    if (!_target) {
        anim->SetBool("rotate", false);
        return Note("stop because Target is null");
    }

    const Sighting foe = SightTarget();
    // Facing too far away stops his walk but doesn't end the step: below he still turns, and may
    // attack or set off again.
    if (!foe.blocked && foe.angle > kTurningAngle) {
        Note("stop because Angle");
        LetAgentTurn(false);
        Halt();
    }
    // While rooted by a maneuver he neither turns nor chooses anything new.
    if (staing == 0) {
        Note("stop because Staing");
        return Halt();
    }
    if (!foe.blocked) RotateToTarget();
    anim->SetBool("rotate", foe.angle > kTurningAngle);
    anim->SetFloat("angle", foe.signedAngle);
    // A phase change uses up the step. Champions skip it, as they already have their final shape.
    if (!isHero && TryChangePhase()) return;
    if (isHero || !TrySummon()) Act(foe);
    UpdateAnimator();
}

void BossAI_M_PumpkinHead::RotateToTarget() {
    if (NetConfirm()) FaceTarget();
}

// Sets the trigger here and, when online, sends the same one to the other peers, so that their
// animators follow.
void BossAI_M_PumpkinHead::Fire(const char* trigger) {
    anim->SetTrigger(trigger);
    if (Network::IsConnected() && NetEntityBoss()) NetEntityBoss()->SendAttackEvent(trigger);
}

void BossAI_M_PumpkinHead::Fire(const char* trigger, float pace) {
    speed_mod = pace;
    Fire(trigger);
}

void BossAI_M_PumpkinHead::Commit(const Maneuver& maneuver) {
    // The rest counts from the start of the maneuver, not from its end, so a long clip eats into
    // it.
    Staing(0);
    Fire(maneuver.trigger);
    nextAttack = In(maneuver.rest);
}

void BossAI_M_PumpkinHead::Note(const char* line) const {
    if (showDebug) Trace(line);
}

bool BossAI_M_PumpkinHead::TryChangePhase() {
    // Leaving _Def makes this a one-time change, however often his health crosses the limit
    // afterwards.
    if (phase != _Def || !HealthBelow(kChangesBelow)) return false;
    Fire("changePhase_Killer");
    EnterSecondPhase();
    return true;
}

void BossAI_M_PumpkinHead::EnterSecondPhase() {
    speed_mod = kChangedPace;
    phase = BossType;
    nextAttack = In(kRestAfterChange);
    // This replaces whatever was left of the earlier wait, so the next summoning may come sooner
    // or later than planned.
    nextSpawn = In(kSummonSecondsAfterChange);
    // The cut is lasting: a cooldown of 2 seconds becomes 1.4. A second call would shorten it
    // again.
    _creature->attackCD *= kChangedCooldown;
    NameAfterPhase();
}

void BossAI_M_PumpkinHead::NameAfterPhase() {
    if (phase == Killer || phase == Hunter)
        _creature->creatureLocalizedName = LocalizedString("Bestiary/Bosses/Pumpkinhead" + EnumName(phase));
}

bool BossAI_M_PumpkinHead::TrySummon() {
    // Three pumpkins on the list rule out a summoning, two don't. Once it is due, the 30% chance
    // is rolled anew at each step, so it takes about three tries on average.
    if (Count(pumpkins) > kMostPumpkinsToSummon || !IsDue(nextSpawn) || !Chance(0.3f)) return false;
    const bool spikes = phase == Killer && Chance(0.8f);
    spikes ? Fire("atckSpikes", kKillerPace) : Fire("pumpkins", 1);
    nextSpawn = In(kSummonRest);
    return true;
}

void BossAI_M_PumpkinHead::Act(const Sighting& foe) {
    // The order of these checks is the order of priority: first get a clear view, then deal with a
    // foe at the side, then one close by, and only then think of shots, reaching or walking.
    if (foe.blocked) {
        Note("try MoveMain to Target");
        return Chase(foe, isHero);
    }
    if (foe.angle >= kBesideAngle) return LashOut(foe);
    if (foe.sqrDistance < kSqrCloseRange) return FightCloseUp();
    if (phase == Hunter && CanAttack() && TryHunterAttack(foe)) return;
    if (foe.angle < kReachAngle && HealthBelow(kReachesBelow) && foe.sqrDistance > kSqrReachFrom && CanAttack())
        return Reach();
    phase == Hunter ? Stalk(foe) : Chase(foe, false);
}

void BossAI_M_PumpkinHead::LashOut(const Sighting& foe) {
    if (foe.sqrDistance >= kSqrLashRange || !CanAttack()) return;
    // Before the change he always kicks. Afterwards he kicks in 70% of the cases, and the killer
    // sweeps around in the rest.
    if (phase == _Def || !Chance(0.3f)) {
        Fire("atckKick", 1);
    } else if (phase == Killer) {
        Fire("atck360", kKillerPace);
    }
    nextAttack = In(kLashRest);
}

void BossAI_M_PumpkinHead::FightCloseUp() {
    if (CanAttack()) {
        // The rest grows with his own cooldown: 2 seconds give 2.7.
        const float rest = _creature->attackCD * kCloseCooldowns;
        if (phase == Killer && Chance(0.3f)) return Commit({"atckStr2", rest});
        // The second roll only happens when the first fails, so the shares are 40%, 30% and 30%.
        return Commit({Chance(0.4f) ? "atckStr" : Chance(0.5f) ? "atckKick" : "atckShake", rest});
    }
    // Between attacks the other shapes hold their ground, and only the hunter gives way.
    if (phase != Hunter) return;
    // The dash needs its rest over, a free way of 3 units behind him and no obstacle within 1.3
    // units. Failing that, he walks backwards.
    if (!IsDue(dushNext) || IsBlocked(InFront(-kDashLength)) ||
        Physics::OverlapCircle(Position2D(), kDashClearance, obstaclesLayer))
        return Step(-Front(), kBackingPace);
    Staing(0);
    dushNext = In(kDashRest);
    Fire(Chance(0.35f) ? "dushBackArch" : "dushBack");
}

// False lets Act go on to reaching or stalking; true means that the step is spent, even if he only
// turned.
bool BossAI_M_PumpkinHead::TryHunterAttack(const Sighting& foe) {
    const bool hasRoom = !IsBlocked(InFront(kStepClearance));
    // A foe nearer than about 2.24 units meets both rolls: 10% for the first and 9% for the
    // second, as 0.9 times 0.1.
    if (foe.sqrDistance < kSqrBiteRange && hasRoom && Chance(kSpecialChance)) {
        Commit({"atckKus", 4});
    } else if (foe.sqrDistance < kSqrBreathRange && hasRoom && Chance(kSpecialChance)) {
        Commit({"atckFire", 4.5f});
    } else if (foe.sqrDistance <= kSqrBiteRange || IsBlocked(InFront(-1))) {
        return false;
    } else if (Chance(kSpecialChance) && (foe.angle < kFanAngle || foe.angle > kTurningAngle)) {
        Commit({"atckArchMulti", 2});
    } else if (foe.angle < kShotAngle) {
        Commit({Chance(0.3f) ? "atckArchPumpk" : "atckArch", 1.2f});
    } else {
        // The foe is too far aside for a shot. Turning costs no cooldown, so he can shoot as soon
        // as he is lined up.
        RotateToTarget();
    }
    return true;
}

void BossAI_M_PumpkinHead::Reach() {
    // Before the change it is always atckDist. The killer swaps it for the faster atckDist2 in 40%
    // of the cases.
    if (phase != _Def && Chance(0.4f)) {
        if (phase == Killer) Fire("atckDist2", kKillerPace);
    } else if (phase != Hunter) {
        Fire("atckDist", 1);
    }
    nextAttack = In(kReachRest);
}

void BossAI_M_PumpkinHead::Chase(const Sighting& foe, bool turnAlongWay) {
    anim->SetBool("Move", true);
    Approach(foe, turnAlongWay);
}

// The hunter keeps his distance, and holds to backing off or to approaching for a while.
void BossAI_M_PumpkinHead::Stalk(const Sighting& foe) {
    const bool mayTurnRound = IsDue(hunterNextChangeDirection);
    // The ranges overlap between 9 and 15, where the last direction decides until its 3 seconds
    // are over. At 12 he goes on backing off if he was doing so, and otherwise goes on
    // approaching.
    const bool backsOff =
        foe.sqrDistance < kSqrBackOffRange && !IsBlocked(InFront(-kStepClearance)) && (hunterBackMove || mayTurnRound);
    const bool approaches = foe.sqrDistance > kSqrAlwaysApproachFrom ||
                            (foe.sqrDistance > kSqrApproachFrom && (!hunterBackMove || mayTurnRound));
    // At 20, for example, a hunter who was backing off less than 3 seconds ago does neither, and
    // goes sideways.
    if (!backsOff && !approaches) return Sidle(foe);

    // The exchange stores the new direction and returns the old one, so the timer restarts only on
    // a real change.
    if (std::exchange(hunterBackMove, backsOff) != backsOff) hunterNextChangeDirection = In(kKeepsDirectionSeconds);
    if (backsOff) return Step(-Front(), kBackingPace);
    // Clears the slower pace that a step back or aside has left behind.
    speed_mod = 1;
    Chase(foe, false);
}

void BossAI_M_PumpkinHead::Sidle(const Sighting& foe) {
    // The right side is tried first. With both sides walled off, a champion closes in and the lair
    // boss stands still.
    for (const Vec2 side : {Owner()->Right(), -Owner()->Right()}) {
        if (!IsBlocked(Position2D() + side * kStepClearance)) return Step(side, kSidlingPace);
    }
    isHero ? Chase(foe, true) : Halt();
}

void BossAI_M_PumpkinHead::Step(Vec2 way, float pace) {
    speed_mod = pace;
    // The goal lies just ahead of where he is now and moves along with each call, so this is a
    // direction rather than a destination.
    MoveTo(Position2D() + way);
    anim->SetBool("Move", true);
}

}  // namespace gloam
