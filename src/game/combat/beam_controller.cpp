/*
 * Each physics step lengthens the beam, casts one ray to find where it ends, and hands that end
 * point both to the drawing and to the damage, so what is seen and what burns are the same
 * segment. Enabling the component starts the growth again from zero length. Drawing happens at
 * every step, damage only while its value is above zero.
 */
#include "game/combat/beam_controller.h"

#include "game/actors/controller.h"
#include "game/actors/feedback.h"
#include "game/combat/line_damage.h"
#include "game/ui/settings_manager.h"
#include "platform/physics/physics.h"
#include "platform/render/line_renderer.h"

namespace gloam {

REFLECT(BeamController, Component) {
    FIELDS(_maxDistance, _addDistanceSpeed, _beamRenderer, _beamEnd, obstacleLayers, targetLayers, parentFaction,
           particlesOnBeamEnd, _damage, _damageSource, textureLengthScale, textureScrollSpeed);
}

namespace {
constexpr float kRayBackOff = 0.15f;
constexpr float kSparkInterval = 0.3f;
constexpr float kSparkSeconds = 3;
}  // namespace

void BeamController::SetDamage(float newDamage, Ref<Controller> damageSource) {
    _damage = newDamage;
    _damageSource = damageSource;
}

void BeamController::OnEnable() {
    _curDistance = 0;
    _beamRenderer->points.clear();
}

void BeamController::OnPhysicsStep() {
    // The length is tested before it grows, so the last addition may pass _maxDistance by up to
    // one _addDistanceSpeed.
    if (_curDistance < _maxDistance) _curDistance += _addDistanceSpeed;
    const Vec2 origin = Position2D();
    const Vec2 facing = Owner()->Right();
    const RayHit obstacle = Physics::Raycast(origin - facing * kRayBackOff, facing, _curDistance, obstacleLayers);
    const Vec2 end = obstacle ? obstacle.point : origin + facing * _curDistance;
    Show(end);
    if (_damage > 0) DamageAlong(origin, end, targetLayers, parentFaction, {.dmg = _damage, .source = _damageSource});
}

void BeamController::Show(Vec2 end) {
    _beamRenderer->points = {Position2D(), end};
    // A beam 6 long with a textureLengthScale of 2 gets a scale of 3, so the texture keeps its
    // density as the beam grows; the divisor must not be zero.
    _beamRenderer->textureScale.x = Distance(Position2D(), end) / textureLengthScale;
    _beamRenderer->textureOffset.x -= Time::Delta() * textureScrollSpeed;
    if (_beamEnd) _beamEnd->SetPosition(end);
    if (Time::Now() <= nextTick_) return;
    nextTick_ = Time::Now() + kSparkInterval;
    if (!SettingsManager::IsOn(&SettingsManager::vid_otherEffects)) return;
    for (const Ref<SceneObject>& sparks : particlesOnBeamEnd) feedback::SpawnFor(kSparkSeconds, sparks, end);
}

}  // namespace gloam
