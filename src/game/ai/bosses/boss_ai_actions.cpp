// What all bosses can do: shove and strike an area, turn, shake the scene, and raise dust.
#include "game/actors/actor_rules.h"
#include "game/actors/character.h"
#include "game/actors/feedback.h"
#include "game/ai/bosses/boss_ai.h"
#include "game/combat/arrow_controller.h"
#include "game/core/game_manager.h"
#include "game/ui/settings_manager.h"
#include "game/world_objects/container.h"

namespace gloam {
namespace {

constexpr float kShoveDamage = 3;
constexpr float kShoveContainerDamage = 0.8f;
// Multiplied by staing and speed_rotate, this is the share of the remaining angle that one call
// turns. With staing 1 and speed_rotate 4 it is 0.06, so the turn slows down as it nears its goal.
constexpr float kTurnPerCall = 0.015f;
constexpr float kShakePerValue = 0.4f;
constexpr float kDustSeconds = 3;
constexpr float kStepShakeSeconds = 0.2f;
constexpr float kStepShake = 0.25f;

// From the picture's +x to that side.
float AngleOf(GlobalDirection side) {
    // Indexed by the enum's order of Up, Right, Down, Left, so a change there must be repeated
    // here.
    constexpr std::array kAngles{90.f, 0.f, -90.f, 180.f};
    return kAngles[static_cast<int>(side)];
}

// Monsters, pets and summons take twice what heroes do.
void Wound(BossAI& boss, Ref<Controller> victim, float damage, float critical) {
    // The AIController cast tells the two kinds apart: a shove of 3 costs a hero 3 and a monster
    // 6.
    victim->_creature->SetDamage({.dmg = victim.As<AIController>() ? 2 * damage : damage,
                                  .critical = critical,
                                  .notPlayerDamage = true,
                                  .source = &boss});
}

}  // namespace

// The circle around the centre chooses the victims, but they are pushed away from a separate
// point. PushFront relies on this: it strikes ahead, yet drives its victims away from the boss and
// not out of the circle's middle. Walls are not asked about here, unlike in DamageFront, and
// containers take a fixed amount whatever the damage.
void BossAI::Shove(Vec2 centre, float radius, Vec2 from, float strength, float damage, float critical) {
    for (const Ref<Collider>& hit : Physics::OverlapCircleAll(centre, radius, targets)) {
        if (!hit || hit->Owner() == Owner()) continue;
        if (const Ref<Controller> victim = hit->GetComponent<Controller>()) {
            victim->PushMeFromPoint(from, strength);
            Wound(*this, victim, damage, critical);
        } else if (const Ref<Container> container = hit->GetComponent<Container>()) {
            container->SetDamage(kShoveContainerDamage, false, false, {});
        }
    }
}

void BossAI::PushEveryone() {
    // The centre lies off the boss's position, against its Up direction, and the push starts from
    // there too.
    const Vec2 centre = Position2D() - Owner()->Up();
    Shove(centre, /*radius=*/2, centre, /*strength=*/5, kShoveDamage, /*critical=*/3);
}

void BossAI::PushEveryone(float radius, float pushPower, float damage) {
    Shove(Position2D(), radius, Position2D(), pushPower, damage, /*critical=*/3);
}

void BossAI::PushFront() {
    Shove(Ahead(1), /*radius=*/0.8f, Position2D(), /*strength=*/7, kShoveDamage, /*critical=*/5);
}

void BossAI::DamageFront(float damageMod) {
    // The circle has half of attackRange as its radius, so a distance of 1.5 with a range of 2
    // reaches 2.5 units ahead.
    const Vec2 centre = Ahead(_creature->attackDistance);
    for (const Ref<Collider>& hit : Physics::OverlapCircleAll(centre, _creature->attackRange / 2, targets)) {
        if (!hit || hit->Owner() == Owner()) continue;
        if (const Ref<Controller> victim = hit->GetComponent<Controller>()) {
            if (!IsBlocked(hit->Position2D())) Wound(*this, victim, _creature->attackDamage * damageMod, 1);
        } else if (const Ref<Container> container = hit->GetComponent<Container>()) {
            // Only walls count here, or every container would shelter behind itself.
            if (!IsWalledOff(hit->Position2D()))
                container->SetDamage(containersDamageModifier * damageMod, false, false, {});
        }
    }
}

void BossAI::RotateToTarget(GlobalDirection dir, float speedModifier) {
    // A paused scene or a staing of zero leaves the boss's angle as it is.
    if (Time::Scale() == 0 || staing <= 0 || !_target) return;
    // The side's own angle is taken off so that this side, and not the picture's +x, ends up
    // facing the target. For a target straight to the left (180) and the side Up (90), the goal is
    // 90.
    const float goal = (_target->Position2D() - Position2D()).Angle() - AngleOf(dir);
    Owner()->SetAngle(LerpAngle(Owner()->Angle(), goal, staing * speed_rotate * kTurnPerCall * speedModifier));
}

void BossAI::RotateToPoint(Vec3 point, GlobalDirection dir, bool useLerp, bool ignoreStaing) {
    if (Time::Scale() == 0 || (!ignoreStaing && staing <= 0)) return;
    const float goal = (Vec2(point.x, point.y) - Position2D()).Angle() - AngleOf(dir);
    // Without the lerp the boss snaps to the goal in one call. At a staing of zero the lerp's
    // share is zero as well, so ignoreStaing then has an effect only without it.
    Owner()->SetAngle(useLerp ? LerpAngle(Owner()->Angle(), goal, staing * speed_rotate * kTurnPerCall) : goal);
}

void BossAI::ShakeScene(float value) {
    Quake(/*rumble=*/0.3f, /*rumbleSeconds=*/0.1f, /*seconds=*/0.12f, value);
}

void BossAI::ShakeSceneLong(float value) {
    Quake(/*rumble=*/0.4f, /*rumbleSeconds=*/0.15f, /*seconds=*/0.24f, value);
}

// A champion who only walks about somewhere on the floor is not felt.
void BossAI::Quake(float rumble, float rumbleSeconds, float seconds, float value) {
    if (!GameManager::Instance || !GameManager::Instance->Player_Mine()) return;
    if (_creature->IsMobOfRank(MobPriority::hero) && !HasTarget()) return;
    // The setting governs just the haptics; the rumble and the shake are requested either way.
    if (SettingsManager::NeedVibration(false)) Haptics::Play(HapticPreset::failure);
    feedback::Rumble(rumble, rumbleSeconds);
    feedback::ShakeAll(seconds, value * kShakePerValue);
}

void BossAI::RemoveArrowsFromBody() {
    const auto arrows = GetComponentsInChildren<ArrowController>();
    // The arrows are switched off here, not destroyed.
    for (auto arrow = arrows.rbegin(); arrow != arrows.rend(); ++arrow) (*arrow)->Owner()->SetActive(false);
}

void BossAI::SpawnDust(int legIndex) {
    // An animation event with an index that has no spawn point is ignored. Without a dust prefab
    // the step's shake is left out too.
    if (!dustPrefab || !HasIndex(dustSpawnPoints, legIndex)) return;
    SpawnDust(dustSpawnPoints[legIndex]->Position2D());
    feedback::ShakeAll(kStepShakeSeconds, kStepShake);
}

void BossAI::SpawnDust(Vec2 position) {
    feedback::SpawnFor(kDustSeconds, dustPrefab, position);
}

void BossAI::SpawnDustForward() {
    // The facing is turned to the side that counts as the boss's front: by 90 degrees for Up, not
    // at all for Right. This calls the overload for a position, which does not shake the scene.
    SpawnDust(Position2D() + Facing().Rotated(AngleOf(forwardDirection)));
}

void BossAI::SpawnDustAll() {
    // Goes through the overload for a leg, so each leg that raises dust also asks for its own
    // shake.
    for (int leg = 0; leg < Count(dustSpawnPoints); ++leg) SpawnDust(leg);
}

void BossAI::PlayerSFX_Footstep() {
    feedback::PlayAt(_creature->StepsSound, Position2D());
}

void BossAI::SpawnBlood(Vec3 position, float angle) {
    if (bloodPrefab) Instantiate(bloodPrefab, Vec2(position.x, position.y), angle);
}

}  // namespace gloam
