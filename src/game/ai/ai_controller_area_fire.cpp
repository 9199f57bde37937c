// Area fire: a monster stands still and burns its own life to scorch all around it.
#include "game/actors/creature.h"
#include "game/actors/feedback.h"
#include "game/ai/ai_controller.h"
#include "game/world_objects/container.h"
#include "platform/physics/physics.h"

namespace gloam {
namespace {

constexpr float kPassSeconds = 0.5f;
constexpr float kHealthPerPass = 0.5f;
constexpr float kLastReserve = 4;
constexpr float kPace = 0.1f;
constexpr float kDamageShare = 0.125f;
constexpr float kContainerDamage = 0.25f;

}  // namespace

Routine AIController::AreaFireCoroutine() {
    feedback::Show(childParticleFire, true);
    animSpeed = 0;
    speed_mod = kPace;
    fireEffect = true;
    for (float elapsed = 0; elapsed < useSkillCD; elapsed += kPassSeconds) {
        Halt();
        _creature->SetHP_cur(_creature->HP - kHealthPerPass);
        // The price is paid before this test, so a monster that starts with 5 health scorches once
        // at 4.5, then reaches 4 and stops without scorching again.
        if (_creature->HP <= kLastReserve) break;
        for (const Ref<Collider>& hit : Physics::OverlapCircleAll(Position2D(), explorateRange)) {
            if (hit) Scorch(*hit);
        }
        co_await Seconds(kPassSeconds);
    }
    StopAreaFireCoroutine();
}

void AIController::Scorch(Collider& hit) {
    const Ref<Container> container = hit.GetComponent<Container>();
    if (container && container->canBeDestroyedByTrap) container->SetDamage(kContainerDamage, true, false, {});

    const Ref<Creature> victim = hit.GetComponent<Creature>();
    // Elementals do not burn, and the monster itself pays through its health above instead.
    if (!victim || victim == _creature || victim->IsMobOfClass(MobClassess::elemental)) return;
    if (explorateAll || victim->faction != _creature->faction)
        victim->SetDamage({.dmg = kDamageShare * _creature->Damage(), .notPlayerDamage = true, .source = this});
}

// Also ends the routine's own run. The pace returns to 1, whatever it was before the fire.
void AIController::StopAreaFireCoroutine() {
    fireEffect = false;
    speed_mod = 1;
    animSpeed = defaultAnimSpeed;
    feedback::Show(childParticleFire, false);
}

}  // namespace gloam
