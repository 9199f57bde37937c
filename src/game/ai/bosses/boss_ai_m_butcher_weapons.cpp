// What the butcher's animations do with his weapons, his chains and his fire.
#include "game/actors/actor_rules.h"
#include "game/actors/creature.h"
#include "game/actors/feedback.h"
#include "game/ai/bosses/boss_ai_m_butcher.h"
#include "game/combat/arrow_controller.h"
#include "game/combat/modify_line_renderer.h"
#include "game/player/player_controller.h"
#include "game/world/followers.h"
#include "game/world_objects/container.h"
#include "platform/render/sprite_renderer.h"

namespace gloam {
namespace {

// SpawnDummy's argument. Zero and below take weapons back, positive values let them go: -2 axe, -1
// blade, 0 both, 1 blade, 2 axe, 3 axe in flight. Inserting a name shifts the numbers after it.
enum Dummy { kTakeAxe = -2, kTakeBlade, kTakeBoth, kLeaveBlade, kLeaveAxe, kThrowAxe };

// The animator's "attackChainDushState".
constexpr int kAxeArrived = 1;
constexpr int kButcherArrived = 2;
constexpr float kDashSpeed = 30;
constexpr float kSqrAxeArrival = 2;
constexpr float kSqrButcherArrival = 4;
constexpr float kAnchorRadius = 1.5f;
constexpr float kChainDamage = 0.05f;

constexpr float kFireReach = 1.5f;
constexpr float kSingleFireballDamage = 2.5f;
constexpr float kFannedFireballDamage = 2;
constexpr float kFireballSpread = 0.6f;
constexpr int kFireballExtraTargets = 3;
constexpr float kFireballRadius = 2;
constexpr float kExplosionSeconds = 1.3f;
constexpr float kExplosionRadius = 2.5f;
constexpr float kExplosionDamage = 3;
constexpr float kExplosionPush = 4;
constexpr float kExplosionContainerDamage = 8;

// Makes the copy on first use and later only shows it again. Position, angle and scale are read
// from the weapon each time, so a reused copy starts where the weapon is now, not where it last
// lay.
void Release(Ref<SceneObject>& copy, Ref<SceneObject> source, const SceneObject& weapon, ModifyLineRenderer& chain) {
    if (!copy) copy = Instantiate(source);
    copy->SetActive(true);
    copy->SetPosition(weapon.Position());
    copy->SetAngle(weapon.Angle());
    copy->SetLocalScale(weapon.LocalScale());
    chain.SetTarget(copy);
}

void TakeBack(Ref<SceneObject> copy, ModifyLineRenderer& chain) {
    feedback::Show(copy, false);
    chain.ResetTarget();
}

}  // namespace

// The size of value picks the weapon, counted from one, and its sign turns it on or off. So 2
// enables collAxe1, -2 disables it, and a value that names no weapon, such as 0 or 4, switches off
// all six colliders.
void BossAI_M_Butcher::ChangeWeaponState(int value) {
    const std::array heads{collBlade, collAxe1, collAxe2};
    const std::array shafts{collShaft_blade, collShaft_axe1, collShaft_axe2};
    const int weapon = std::abs(value) - 1;
    if (!HasIndex(heads, weapon)) {
        for (const Ref<Collider>& head : heads) head->SetEnabled(false);
        for (const Ref<Collider>& shaft : shafts) shaft->SetEnabled(false);
        return;
    }
    for (const Ref<Collider>& shaft : shafts) {
        if (!secondPhase || shaft != collShaft_axe1) shaft->SetEnabled(value > 0);
    }
    heads[weapon]->SetEnabled(value > 0);
    // Needed for -2 in the second phase: the loop above then skips collShaft_axe1, which would
    // otherwise stay enabled beside a disabled axe head.
    if (value < 0) shafts[weapon]->SetEnabled(false);
}

void BossAI_M_Butcher::ChangeState_CollBlade(bool active) {
    collBlade->SetEnabled(active);
}

void BossAI_M_Butcher::ChangeState_CollAxe_TwoHanded(bool active) {
    collAxe1->SetEnabled(active);
}

void BossAI_M_Butcher::ChangeState_CollAxe(bool active) {
    collAxe2->SetEnabled(active);
}

void BossAI_M_Butcher::DamageAlongChains() {
    for (const Ref<ModifyLineRenderer>& chain : {mlr_axe, mlr_blade}) {
        if (chain && chain->Owner()->ActiveInHierarchy())
            chain->RaycastDamage(_creature->Damage() * kChainDamage, targets, _creature->faction, this);
    }
}

void BossAI_M_Butcher::SpawnDummy(int index) {
    if (index == kTakeBlade || index == kTakeBoth) TakeBack(dummyBlade_Temp, *mlr_blade);
    if (index == kTakeAxe || index == kTakeBoth) TakeBack(dummyAxe_Temp, *mlr_axe);
    if (index == kLeaveBlade) Release(dummyBlade_Temp, dummyBlade_Prefab, *collBlade->Owner(), *mlr_blade);
    if (index == kLeaveAxe || index == kThrowAxe) {
        Release(dummyAxe_Temp, dummyAxe_Prefab, *collAxe2->Owner(), *mlr_axe);
        dummyAxe_Temp->GetComponentInChildren<SpriteRenderer>()->sprite = index == kThrowAxe ? axe_def : axe_inGround;
    }
    chainDushState = index == kThrowAxe ? ChainDushState::AxeFoundTarget : ChainDushState::_none;
    // Called for axeFoundPosition; the answer is dropped. A thrown axe flies to where the target
    // stood at this moment, not to where he runs afterwards.
    TryGetAxeChainPosition();
}

void BossAI_M_Butcher::OnDisable() {
    Destroy(dummyAxe_Temp);
    Destroy(dummyBlade_Temp);
}

// The axe needs a wall or a pillar beside the target to bite into.
bool BossAI_M_Butcher::TryGetAxeChainPosition() {
    // With neither target the old axeFoundPosition is kept. Otherwise it is overwritten even when
    // the answer is false.
    if (!_target && !targetPC) return false;
    axeFoundPosition = _target ? _target->Position2D() : targetPC->Position2D();
    return !IsBlocked(axeFoundPosition) && Physics::OverlapCircle(axeFoundPosition, kAnchorRadius, obstaclesLayer);
}

// One physics step of the dash, which has two legs. First the axe copy flies to axeFoundPosition,
// then WaitButcherJump holds both of them while he merely turns, and in ButcherJump his body
// follows to the same point.
void BossAI_M_Butcher::StepChainDush() {
    RotateToPoint(axeFoundPosition, GlobalDirection::Right, /*useLerp=*/false, /*ignoreStaing=*/true);
    if (chainDushState == ChainDushState::AxeFoundTarget) {
        const Vec2 way = axeFoundPosition - dummyAxe_Temp->Position2D();
        if (way.SqrLength() < kSqrAxeArrival) {
            chainDushState = ChainDushState::WaitButcherJump;
            return anim->SetInteger("attackChainDushState", kAxeArrived);
        }
        dummyAxe_Temp->Translate(way.Normalized() * kDashSpeed * Time::kStep);
        dummyAxe_Temp->SetAngle((-way).Angle());
    } else if (chainDushState == ChainDushState::ButcherJump) {
        const Vec2 way = axeFoundPosition - Position2D();
        // The state stays ButcherJump, so the parameter is set again on each step for as long as
        // he is within 2 units.
        if (way.SqrLength() < kSqrButcherArrival) return anim->SetInteger("attackChainDushState", kButcherArrived);
        rigid->MovePosition(Position2D() + way.Normalized() * kDashSpeed * Time::kStep);
    }
}

void BossAI_M_Butcher::ArchEvent_3() {
    const float health = _creature->HP_persent();
    // A bound belongs to the band below it: 80 percent gives 3, exactly 72 gives 5, exactly 45
    // gives 7.
    multiArch = health > 72 ? 3 : health > 45 ? 5 : 7;
    ArchEvent(1);
}

// The diagonal knives are the faster ones.
void BossAI_M_Butcher::ArchEvent_Circle() {
    constexpr Vec2 kWays[] = {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}};
    for (const Vec2 way : kWays) SpawnArrow(Position2D(), way.Rotated(Owner()->Angle()), _creature->Damage(), true);
}

void BossAI_M_Butcher::ArchFireball_Single() {
    ThrowFireball(0, kSingleFireballDamage);
}

void BossAI_M_Butcher::ArchFireballs() {
    for (const float sideways : {0.f, kFireballSpread, -kFireballSpread})
        ThrowFireball(sideways, kFannedFireballDamage);
}

// A sideways of 0 throws straight ahead, while 0.6 and -0.6 lean along his up axis to either side.
// Damage is a multiple of his own: the single ball deals 2.5 times it, each ball of the fan 2
// times.
void BossAI_M_Butcher::ThrowFireball(float sideways, float damageFactor) {
    const Ref<ArrowController> fireball = SpawnArrow(Ahead(kFireReach), Facing() + Owner()->Up() * sideways,
                                                     _creature->Damage() * damageFactor, true, true, fireballPrefab);
    fireball->AddMaxTargets(kFireballExtraTargets);
    fireball->SetExplRadius(kFireballRadius);
}

void BossAI_M_Butcher::AttachFirePreview(int axe) {
    const std::array axes{collAxe1, collAxe2};
    // Axes count from zero here, unlike in ChangeWeaponState: 0 is collAxe1, 1 is collAxe2.
    // Another number leaves the preview's target as it was.
    if (HasIndex(axes, axe)) firePreview->target = axes[axe]->Owner();
}

void BossAI_M_Butcher::ButcherExplosion() {
    feedback::SpawnFor(kExplosionSeconds, fireExplosionPrefab, firePreview->Position());
    for (const Ref<Collider>& hit : Physics::OverlapCircleAll(Ahead(kFireReach), kExplosionRadius, targets)) {
        if (!hit) continue;
        if (const Ref<Creature> victim = hit->GetComponent<Creature>()) {
            // The circle's centre is 1.5 units ahead and its radius 2.5, so it covers his own
            // place too and he must be left out.
            if (victim == _creature) continue;
            victim->SetDamage({.dmg = _creature->Damage() * kExplosionDamage,
                               .notPlayerDamage = true,
                               .source = this,
                               .strAttack = true});
            victim->ctrl->PushMeFromPoint(Ahead(1), kExplosionPush);
        } else if (const Ref<Container> container = hit->GetComponent<Container>()) {
            container->SetDamage(kExplosionContainerDamage, true, false, {});
        }
    }
}

}  // namespace gloam
