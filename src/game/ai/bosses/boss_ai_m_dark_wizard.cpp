/*
 * Drives the dark wizard's fight from one physics step to the next. A raised shield and the giant
 * beam come first and can take up the whole step; after them come the health thresholds, then
 * turning, attacking and walking. An attack is recorded in lastAttacks before it is performed, and
 * that record both bars repeats and tells TendShield which spell is running. The timers are
 * moments on the game clock, and nextSpawn serves the fire area and the giant beam alike. Until
 * FightStarted is set, the step does nothing.
 */
#include "game/ai/bosses/boss_ai_m_dark_wizard.h"

#include "game/actors/actor_rules.h"
#include "game/actors/feedback.h"
#include "game/actors/mob.h"
#include "game/combat/arrow_controller.h"
#include "game/combat/beam_controller.h"
#include "game/world_objects/destroyable_wall.h"
#include "game/world_objects/object_floor_required.h"
#include "game/world_objects/object_helpers.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_clip.h"

namespace gloam {

REFLECT(BossAI_M_DarkWizard, Duellist) {
    FIELDS(archPoint, beamL, beamR, beamGiant, FirePrefab, selfEffectGo, trailEffectGo, TeleportationEffectPrefab,
           destroyShieldEffectPrefab, shieldGetDanageSFX, castSFX, shieldDestroySFX, teleportationSFX, wallDestroySFX,
           _debug);
    FIELDS(teleportationPoints, touches, walls_Left, walls_Right, wallsOnDestroy, wallsOnDestroy_fire);
    METHODS(AttackEvent_Melee, AttackEvent_Dist, AttackEvent_Dist3, BeamSetActive, BeamSetActive_True,
            BeamSetActive_False, Event_EnableShield, Event_DisableShield);
    METHODS(Event_SpawnFirePrefabForward, Event_SpawnFireRandom, RandomTeleportation, ChangeState_DestroyWall,
            ChangeState_SpawnRandomDirSphere);
}

namespace {

constexpr float kFirstAttackSeconds = 3;
constexpr float kTorchPairSeconds = 0.35f;

// The percent of his health below which each change of state, and each spell, begins.
constexpr std::array kStateThresholds{80.f, 55.f, 40.f};
constexpr float kTurretBelow = 85;
constexpr float kShieldBelow = 80;
constexpr float kGiantBeamBelow = 80;
constexpr float kBeamsBelow = 75;
constexpr float kFireAreaBelow = 55;

constexpr float kFacingAngle = 50;
// The three ranges are squared distances: 2, about 2.24 and about 2.83 units.
constexpr float kSqrMeleeRange = 4;
constexpr float kSqrKeptRange = 5;
constexpr float kSqrTeleportRange = 8;
constexpr float kTeleportChance = 0.3f;
constexpr float kTeleportRest = 6;
constexpr float kSearchingPace = 1.5f;
// Handed to IsDue as it stands, so it is a moment on the clock and not a delay counted from the
// start of the fight.
constexpr float kEarliestBeams = 5;

constexpr float kShieldSeconds = 8;
constexpr float kPushInterval = 0.5f;
constexpr float kPushRadius = 0.85f;
constexpr float kPushPower = 3.5f;
constexpr float kPushDamage = 0.3f;
constexpr float kPushRestAfterChange = 5.5f;

constexpr float kGiantBeamDamage = 0.1f;
constexpr float kGiantBeamTurn = 0.0015f;
constexpr float kDriftingSpeedMod = 0.5f;
constexpr float kDriftingLaunch = 0.3f;

float ShieldRest() {
    return Random::Range(20.f, 35.f);
}

float FireAreaRest() {
    return Random::Range(12.f, 15.f);
}

}  // namespace

void BossAI_M_DarkWizard::OnCreate() {
    // NOLINTNEXTLINE(bugprone-parent-virtual-call): unlike the other bosses, the wizard takes the controller's set-up
    Controller::OnCreate();
    Event_DisableShield();
    BeamSetActive(false);
    beamGiant->Owner()->SetActive(false);
    ShowAll(touches, false);
}

void BossAI_M_DarkWizard::FurnishFrom(const BossAI& standIn) {
    Duellist::FurnishFrom(standIn);
    // The cast is unchecked, so standIn must really be a dark wizard. The arena's objects are
    // shared with it, not copied.
    const auto& arena = static_cast<const BossAI_M_DarkWizard&>(standIn);
    teleportationPoints = arena.teleportationPoints;
    touches = arena.touches;
    walls_Left = arena.walls_Left;
    walls_Right = arena.walls_Right;
}

void BossAI_M_DarkWizard::OnFirstFrame() {
    CheckHero();
    Initialize();
    _creature->Init();
    EnrichRewards();
    // Set once, after Initialize and Init, whereas the paired beams take their damage anew at each
    // activation.
    beamGiant->SetDamage(_creature->Damage() * kGiantBeamDamage, this);
    anim->SetFloat("animSpeed", animSpeed);
    ChallengeLocalHero();
    nextAttack = In(kFirstAttackSeconds);
    Start(ActivateTouches());
}

void BossAI_M_DarkWizard::EnrichRewards() const {
    for (const Ref<SceneObject>& reward : ActiveOnDeath) {
        if (!reward) continue;
        if (!reward->GetComponent<ObjectFloorRequired>() || reward->ChildCount() == 0) {
            Enrich(reward);
            continue;
        }
        // The last child is passed over: of four children, 0, 1 and 2 are looked at, and a single
        // child gets nothing.
        for (int child = 0; child < reward->ChildCount() - 1; ++child) {
            if (IsShown(reward->Child(child))) Enrich(reward->Child(child));
        }
    }
}

Routine BossAI_M_DarkWizard::ActivateTouches() {
    co_await Seconds(1);
    StartFight();
    for (int index = 0; index < Count(touches); ++index) {
        feedback::Show(touches[index], true);
        if (touches[index]) feedback::SpawnFor(1, _creature->bloodParticle, touches[index]->Position());
        // Even indices go straight on to their partner, so the sound and the pause come after 1,
        // 3, 5. Six torches take three pauses, 1.05 seconds in all.
        if (index % 2 == 0) continue;
        feedback::PlayAt(teleportationSFX, Position2D());
        co_await Seconds(kTorchPairSeconds);
    }
    feedback::PlayNearby(mob->SeeTargetSound);
}

void BossAI_M_DarkWizard::OnPhysicsStep() {
    if (!FightStarted) return;
    _creature->FixedUpdateTick();
    if (IsMagicShieldUp() && !TendShield()) return;
    if (IsShown(beamGiant->Owner()) && _target) return SteerGiantBeam();
    CheckOtherTargets();
    if (!_target || staing == 0) return StandStill();

    const Sighting foe = SightTarget();
    if (TryChangeState(foe)) return;
    if (_debug) {
        Trace(Format("Angle: {0}", foe.angle));
        Trace(Format("Distance: {0}", foe.sqrDistance));
    }
    FaceTarget();
    speed_mod = foe.blocked ? kSearchingPace : 1;
    // A visible target more than 50 degrees off his front makes him step backwards while he turns,
    // and no attack is tried on this step.
    if (foe.angle > kFacingAngle && !foe.blocked) return MoveTo(InFront(-1));

    if (!foe.blocked && CanAttack()) {
        if (TryShieldedSpell()) return;
        ChooseAttack(foe);
    } else if (foe.sqrDistance < kSqrTeleportRange && IsDue(archNext) && Chance(kTeleportChance)) {
        anim->SetTrigger("Teleportation");
        archNext = In(kTeleportRest);
    }
    if (foe.blocked || foe.sqrDistance > kSqrKeptRange) Approach(foe, false);
    Ease("MoveSpeed", OwnVelocity().Normalized().SqrLength());
}

bool BossAI_M_DarkWizard::TendShield() {
    // The newest record decides what the raised shield means. During the fire area only turrets
    // are spawned, and the shield's end and the pushes wait. Otherwise nextShield is the moment
    // the shield falls, and it is then set 20 to 35 seconds ahead as the rest before the next one.
    if (lastAttacks[1] == AttackTypes::fireArea) {
        if (IsDue(nextSpawn)) {
            nextSpawn = InBetween(0.5f, 2);
            Event_SpawnFireRandom();
        }
        return false;
    }
    if (IsDue(nextShield)) {
        nextShield = In(ShieldRest());
        Event_DisableShield();
    } else if (IsDue(nextPush)) {
        nextPush = In(kPushInterval);
        PushEveryone(kPushRadius, kPushPower, _creature->Damage() * kPushDamage);
    }
    return true;
}

void BossAI_M_DarkWizard::SteerGiantBeam() {
    const Vec2 way = _target->Position2D() - Position2D();
    if (IsDue(nextSpawn)) {
        nextSpawn = InBetween(1, 2.5f);
        const Ref<ArrowController> sphere = Conjure(Position());
        sphere->speedMod = kDriftingSpeedMod;
        SendSphere(*sphere, way.Normalized() * kDriftingLaunch, {});
        feedback::Show(selfEffectGo, true);
    }
    Halt();
    // The turn is a share of the angle still missing, so it slows as the beam nears the target.
    // With a speed_rotate of 10, 40 degrees off gives 0.6 degrees on this step.
    Owner()->Rotate(SignedAngle(Front(), way) * speed_rotate * kGiantBeamTurn);
}

bool BossAI_M_DarkWizard::IsBelow(float healthPercent) const {
    return _creature->HP_persent() < healthPercent;
}

bool BossAI_M_DarkWizard::TryChangeState(const Sighting& foe) {
    // HasIndex must come before the array is read, since stateCounter reaches 3 after the last
    // change. One threshold is used up per change: a fall from 90 to 50 percent causes two
    // changes, one after the other.
    if (foe.angle >= kFacingAngle || !HasIndex(kStateThresholds, stateCounter) ||
        !IsBelow(kStateThresholds[stateCounter]))
        return false;
    // Raised before the animation starts, because ChangeState_DestroyWall reads it as the number
    // of wall pairs to bring down.
    ++stateCounter;
    StandStill();
    // With staing at 0, OnPhysicsStep stops before it sights the target, so he neither walks nor
    // attacks until it is raised again.
    staing = 0;
    nextSpawn = InBetween(6, 7);
    nextShield = In(ShieldRest());
    nextPush = In(kPushRestAfterChange);
    nextAgr = In(FireAreaRest());
    Perform({"ChangeState", 8});
    return true;
}

bool BossAI_M_DarkWizard::TryShieldedSpell() {
    using enum AttackTypes;
    if (IsBelow(kFireAreaBelow) && IsFresh(fireArea) && IsDue(nextAgr) && Chance(0.2f)) {
        Record(fireArea);
        Perform({"StartFireArea", 8});
        nextAgr = In(FireAreaRest());
        return true;
    }
    if (!IsBelow(kShieldBelow) || !IsDue(nextShield)) return false;
    Record(activateShield);
    anim->SetTrigger("ActivateShield");
    // From here nextShield means the end of the shield, 8 seconds away.
    nextShield = In(kShieldSeconds);
    feedback::PlayNearby(castSFX);
    return true;
}

// The rolls are made in turn, so each chance applies to what the earlier ones left. At 70 percent
// health, out of melee range, with all spells fresh and the target in front: beams 30 percent,
// giant beam 28, single shot about 15, turret about 22, three spheres about 5. If dist3 is not
// fresh, the step can end without an attack.
void BossAI_M_DarkWizard::ChooseAttack(const Sighting& foe) {
    if (foe.sqrDistance < kSqrMeleeRange) return Cast(AttackTypes::melee, {"AttackMelee1", 3.5f});
    if (IsBelow(kBeamsBelow) && IsFresh(AttackTypes::beams) && IsDue(kEarliestBeams) && Chance(0.3f))
        return Cast(AttackTypes::beams, {"AttackBeamTwoHands", 6});
    if (IsBelow(kGiantBeamBelow) && IsFresh(AttackTypes::beamGiant) && Chance(0.4f)) {
        nextSpawn = InBetween(2, 3.5f);
        return Cast(AttackTypes::beamGiant, {"AttackBeamGiant", 6});
    }
    if (Chance(0.35f)) return Cast(AttackTypes::dist, {"AttackDist1", 2.5f});
    if (IsBelow(kTurretBelow) && IsFresh(AttackTypes::fireSpawner) && Chance(0.8f) && foe.angle < kFacingAngle)
        return Cast(AttackTypes::fireSpawner, {"CreateFireSpawner", 3});
    if (IsFresh(AttackTypes::dist3)) Cast(AttackTypes::dist3, {"AttackDist3Spheres", 3});
}

// The great spells are heard all over the arena.
void BossAI_M_DarkWizard::Cast(AttackTypes type, const Maneuver& maneuver) {
    Record(type);
    Perform(maneuver);
    const bool plain = type == AttackTypes::melee || type == AttackTypes::dist || type == AttackTypes::dist3;
    plain ? feedback::PlayAt(_creature->HitSound, Position2D()) : feedback::PlayNearby(castSFX);
}

}  // namespace gloam
