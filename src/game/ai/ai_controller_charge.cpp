// The charge: after a wind-up the monster runs straight ahead, over whatever it meets, until a wall stops it.
#include "game/actors/actor_rules.h"
#include "game/actors/creature.h"
#include "game/actors/feedback.h"
#include "game/ai/ai_controller.h"
#include "game/combat/debuff.h"
#include "game/player/camera_controller.h"
#include "game/world_objects/container.h"
#include "platform/animation/animator.h"
#include "platform/navigation/path_agent.h"

namespace gloam {
namespace {

constexpr float kPace = 7;
constexpr float kAnimSpeed = 1.3f;
constexpr float kWallAhead = 1;
constexpr float kContainerDamage = 5;

struct Jolt {
    float shakeSeconds, shakeStrength;
    HapticPreset haptic;
    float rumbleStrength, rumbleSeconds;
};
constexpr Jolt kOnCreature{0.15f, 0.12f, HapticPreset::lightImpact, 0.4f, 0.07f};
constexpr Jolt kOnContainer{0.15f, 0.12f, HapticPreset::lightImpact, 0.3f, 0.05f};
constexpr Jolt kOnScenery{0.15f, 0.2f, HapticPreset::mediumImpact, 0.6f, 0.12f};
constexpr Jolt kOnWall{0.25f, 0.4f, HapticPreset::success, 0.6f, 0.12f};

void Feel(const Jolt& jolt) {
    if (CameraController::Instance) CameraController::Instance->ShakeAll(jolt.shakeSeconds, jolt.shakeStrength, false);
    feedback::Impact(jolt.haptic, jolt.rumbleStrength, jolt.rumbleSeconds);
}

void HoldAgent(Ref<PathAgent> agent) {
    if (agent) agent->canMove = agent->enableRotation = false;
}

}  // namespace

void AIController::RunAttack() {
    HoldAgent(_ai);
    runAttack = true;
    RA_timer = Time::Now() + RA_maxTime;
    anim->SetTrigger("WizHeal");
    RestSkills(useSkillCD * Random::Range(0.8f, 1.2f));
}

// A hit can cut the wind-up short of its event, and then no routine ends the charge.
void AIController::CarryOnCharging() {
    Move(Facing() * speed_mod);
    if (!RA && Time::Now() > RA_timer) runAttack = false;
}

void AIController::RunAttackEvent() {
    if (!RA) RA = Start(RunAttackCoroutine());
}

Routine AIController::RunAttackCoroutine() {
    HoldAgent(_ai);
    defaultAnimSpeed = std::exchange(animSpeed, kAnimSpeed);
    rotateSpeedOld = speed_rotate;
    runAttack = run = true;
    speed_mod = kPace;
    RA_timer = Time::Now() + RA_maxTime;

    bool hitWall = false;
    for (Vec2 last; runAttack;) {
        hitWall = static_cast<bool>(Physics::Raycast(Position2D(), Facing(), kWallAhead, obstaclesLayer));
        if (hitWall || Time::Now() > RA_timer || IsZero(Position2D() - last)) break;
        UpdateAnimator();
        last = Position2D();
        co_await PhysicsStep();
    }
    EndCharge();
    if (hitWall) CrashIntoWall();
}

void AIController::EndCharge() {
    runAttack = run = false;
    speed_mod = 1;
    animSpeed = defaultAnimSpeed;
    speed_rotate = rotateSpeedOld;
    RestSkills(useSkillCD * Random::Range(0.8f, 1.2f));
}

void AIController::CrashIntoWall() {
    feedback::PlayAt(RA_OnWallSFX, Position2D());
    Feel(kOnWall);
    if (RA_stanOnWallRun) _creature->AddEffect(RA_stanOnWallRun);
}

void AIController::OnCollisionEnter(const Collision& collision) {
    if (!runAttack) return Controller::OnCollisionEnter(collision);
    const Ref<Creature> victim = collision.object->GetComponent<Creature>();
    const Ref<Container> container = collision.object->GetComponent<Container>();
    const Ref<Body> body = collision.collider->AttachedBody();
    if (victim && victim->faction != _creature->faction) {
        Feel(kOnCreature);
        // The charging monster is the blow's source: the hero's death names it, a monster hit turns on it, wards and
        // thorns meet it, and online its own peer applies the hit and tells the others.
        victim->SetDamage(
            {.dmg = RA_collisionDamage, .critical = RA_collisionCrit, .notPlayerDamage = true, .source = this});
        if (RA_stanOnWallRun) victim->AddEffect(RA_stanOnWallRun);
    } else if (container) {
        Feel(kOnContainer);
        container->SetDamage(kContainerDamage, true, false, {});
    } else if (!body || body->IsStatic()) {
        Feel(kOnScenery);
        runAttack = false;
    }
}

}  // namespace gloam
