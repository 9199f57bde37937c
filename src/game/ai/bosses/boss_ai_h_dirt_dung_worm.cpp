/*
 * Drives a worm that lives in the wall cell behind it and is laid bare once that wall is gone.
 * SettleInWall looks for the wall once; while destoryableWallGo is set, each physics step goes to
 * Lurk, and afterwards Expose runs a single time. FightStarted means here that the worm is out of
 * its hole, and Strike is reached only then. A spit takes two steps: Strike stores the aim in
 * targetDirArch, and the animation event DDW_ArchEvent corrects it and shoots.
 */
#include "game/ai/bosses/boss_ai_h_dirt_dung_worm.h"

#include "game/actors/actor_rules.h"
#include "game/actors/feedback.h"
#include "game/actors/mob.h"
#include "game/generation/generation.h"
#include "game/world_objects/object_helpers.h"
#include "game/world_objects/trap_spikes_trigger.h"
#include "platform/animation/animator.h"

namespace gloam {

REFLECT(BossAI_H_DirtDungWorm, Duellist) {
    FIELDS(archSourceTransform, wormHolePrefab);
    METHODS(DDW_ArchEvent);
}

namespace {

constexpr float kSqrBiteRange = 3;
constexpr float kSqrLungeRange = 5.5f;
constexpr float kAheadAngle = 30;
constexpr float kBiteCooldowns = 2;
constexpr float kLungeCooldowns = 1.5f;
constexpr float kFirstAttackSeconds = 2;
constexpr float kLeastStaySeconds = 5;
constexpr float kEmergeShake = 0.1f;
constexpr float kExposedHealth = 0.5f;
constexpr Vec2 kExposedOffset{-0.8f, 0};

}  // namespace

void BossAI_H_DirtDungWorm::OnFirstFrame() {
    BeginAsChampion();
    // The damage is read for the zones right below, so the creature has to be initialised by then.
    _creature->Init();
    for (const Ref<TrapSpikesTrigger>& zone : damageZones) zone->damage = _creature->Damage();
    anim->SetBool("FightStarted", false);
    FightStarted = false;
    SettleInWall();
    // One that comes back with a saved floor after its wall fell has lost that health already.
    halvedWhenExposed_ = destoryableWallGo || _creature->FullHP;
}

Vec2i BossAI_H_DirtDungWorm::CellBehind() const {
    constexpr std::pair<float, Vec2i> kBehind[] = {{90, {0, -1}}, {180, {1, 0}}, {270, {0, 1}}};
    const Vec2i cell = RoundToCell(Position2D());
    for (const auto& [angle, step] : kBehind) {
        // A worm at 90 degrees in cell (4, 7) looks for its wall in (4, 6). Any angle that is not
        // listed, 0 included, falls through to the cell on the left, here (3, 7).
        if (Approximately(Owner()->Angle(), angle)) return cell + step;
    }
    return cell + Vec2i{-1, 0};
}

void BossAI_H_DirtDungWorm::SettleInWall() {
    if (const Ref<Generation> floor = CurrentGenerator())
        destoryableWallGo = floor->GetDestroyableWallsCache(CellBehind());
    // Without a wall there is no hole either, and the first physics step exposes the worm.
    if (!destoryableWallGo) return;
    for (const Ref<Collider>& collider : destoryableWallGo->GetComponents<Collider>()) collider->SetEnabled(false);
    feedback::Show(destoryableWallGo->Find("OnWall_Top"), false);
    wormHoleGo = Instantiate(wormHolePrefab, Position(), Owner()->Angle());
}

void BossAI_H_DirtDungWorm::OnPhysicsStep() {
    _creature->FixedUpdateTick();
    if (destoryableWallGo) return Lurk();
    if (!std::exchange(exposed_, true)) Expose();
}

void BossAI_H_DirtDungWorm::Lurk() {
    // Forgetting the target each step makes the worm sense its prey anew. A kept target would hold
    // it outside, and would also be spared the test for a clear line that new targets must pass.
    _target = {};
    CheckOtherTargets();
    if (HasTarget() && FightStarted) return Strike(SightTarget());
    // The worm moves only when its state disagrees with what it senses, and at least five seconds
    // after its last change. This keeps prey at the edge of its senses from making it bob in and
    // out.
    if (HasTarget() != FightStarted && IsDue(nextChangeState)) SetOut(!FightStarted);
}

void BossAI_H_DirtDungWorm::SetOut(bool out) {
    FightStarted = out;
    anim->SetBool("FightStarted", out);
    Perform({out ? "t_show" : "t_hide", kFirstAttackSeconds});
    nextChangeState = In(kLeastStaySeconds);
    // The body collides only while the worm is out.
    GetComponent<CircleCollider>()->SetEnabled(out);
    if (out) feedback::ShakeAll(kEmergeShake, kEmergeShake);
}

void BossAI_H_DirtDungWorm::Strike(const Sighting& prey) {
    Ease("blend_signedAngle", prey.signedAngle);
    if (!CanAttack()) return;
    const float cooldown = _creature->attackCD;
    // Distances are compared squared, so bites reach about 1.7 units and lunges about 2.3. With an
    // attackCD of 2, a bite is given 4 seconds, a lunge 3 and a spit 2.
    if (prey.sqrDistance < kSqrBiteRange)
        return Perform({Chance(0.5f) ? "t_attack1" : "t_attack2", kBiteCooldowns * cooldown});
    if (prey.sqrDistance < kSqrLungeRange && prey.angle < kAheadAngle)
        return Perform({"t_attackLong", kLungeCooldowns * cooldown});

    const char* aside = prey.signedAngle < 0 ? "t_attackDist_L" : "t_attackDist_R";
    Perform({prey.angle > kAheadAngle ? aside : "t_attackDist_F", cooldown});
    // Bites and lunges have returned by now, so only a spit stores its aim.
    targetDirArch = prey.point - Position2D();
}

void BossAI_H_DirtDungWorm::Expose() {
    Destroy(wormHoleGo);
    mob->Armor = 0;
    // A worm with 40 health is left with 20.
    if (halvedWhenExposed_) mob->SetHP_cur(mob->HP * kExposedHealth);
    const Ref<CircleCollider> body = GetComponent<CircleCollider>();
    // The wall can fall while the worm is hidden and its collider is off, so it is switched on
    // here whatever the state was.
    body->SetEnabled(true);
    body->SetOffset(kExposedOffset);
    anim->SetBool("Exposed", true);
}

// The spit follows a target that has moved a little since the wind-up, and misses one that has moved far.
void BossAI_H_DirtDungWorm::DDW_ArchEvent() {
    const Vec2 mouth = archSourceTransform->Position2D();
    // With no target left, the mouth's own direction is the fresh aim, and it too is taken only
    // within 30 degrees of the stored one.
    const Vec2 freshAim = HasTarget() ? _target->Position2D() - mouth : archSourceTransform->Right();
    if (AngleBetween(freshAim, targetDirArch) < kAheadAngle) targetDirArch = freshAim;
    targetDirArch = targetDirArch.ClampedTo(1);
    Shoot(arrowGo, mouth, targetDirArch, _creature->faction, 1);
}

}  // namespace gloam
