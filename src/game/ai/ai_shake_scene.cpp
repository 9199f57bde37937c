/*
 * Carries out a stomp around one centre: dust and camera shake first, then damage and push for
 * what stands within _damageRange. Invoke works out the centre and hands it to RaiseDust and
 * Strike, so the visible burst and the blow coincide. Each effect has its own conditions and can
 * be switched off by a zero without stopping the others.
 */
#include "game/ai/ai_shake_scene.h"

#include "game/actors/creature.h"
#include "game/actors/feedback.h"
#include "game/ai/ai_controller.h"
#include "game/player/camera_controller.h"
#include "game/world_objects/container.h"
#include "platform/physics/physics.h"

namespace gloam {

REFLECT(AI_ShakeScene, AI_Tag) {
    FIELDS(_dustPrefab, _dustRange, _dustOffsetLocal, _dustMin, _dustMax, _shakePower, _shakeTime, _damageRange,
           _damagePercent, _pushPower);
}

namespace {
constexpr float kDustSeconds = 1.5f;
constexpr int kMostHits = 8;
}  // namespace

void AI_ShakeScene::Invoke() {
    if (!_aiController) return;
    // The offset turns with the creature, so a centre set in front of it stays in front.
    const Vec2 centre = Position2D() + _dustOffsetLocal.Rotated(Owner()->Angle());
    RaiseDust(centre);
    if (CameraController::Instance && _shakePower > 0 && _shakeTime > 0)
        CameraController::Instance->ShakeAll(_shakeTime, _shakePower, false);

    // With neither damage nor push to deal, the physics query is spared.
    if (_damageRange <= 0 || (_damagePercent <= 0 && _pushPower <= 0)) return;
    const auto hits = Physics::OverlapCircleAll(centre, _damageRange, _aiController->targets);
    // At most the first 8 colliders are looked at, and those skipped below, such as the creature's
    // own, use up places too.
    for (const Ref<Collider>& hit : std::span(hits).first(std::min(Count(hits), kMostHits))) {
        if (hit && hit->Owner()->ActiveInHierarchy() && hit->Owner() != Owner()) Strike(*hit, centre);
    }
}

void AI_ShakeScene::RaiseDust(Vec2 centre) const {
    if (!_dustPrefab || _dustRange <= 0 || _dustMin <= 0) return;
    static RandomSource puffing;
    // The upper bound is left out, so the default 3 and 5 give 3 or 4 puffs.
    for (int puffs = puffing.Range(_dustMin, _dustMax); puffs > 0; --puffs)
        feedback::SpawnFor(kDustSeconds, _dustPrefab, centre + puffing.InsideUnitCircle() * _dustRange);
}

void AI_ShakeScene::Strike(Collider& hit, Vec2 centre) const {
    const Creature& stomper = *_aiController->_creature;
    const Ref<Creature> victim = hit.GetComponent<Creature>();
    if (victim && victim->faction != stomper.faction) {
        // A factor of 1.5 on a damage of 20 deals 30.
        if (_damagePercent > 0) victim->SetDamage({.dmg = stomper.Damage() * _damagePercent, .source = _aiController});
        if (_pushPower > 0 && victim->ctrl) victim->ctrl->PushMeFromPoint(centre, _pushPower);
    } else if (const Ref<Container> container = hit.GetComponent<Container>(); container && _damagePercent > 0) {
        // A container takes a fixed 1, however strong the creature is, and is not pushed.
        container->SetDamage(1, true, false, {});
    }
}

}  // namespace gloam
