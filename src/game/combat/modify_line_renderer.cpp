/*
 * Writes the followed object's position, scaled, into one point of a line in each late frame, and
 * on request deals damage between the line's first two points. Both do nothing until `_active` is
 * set.
 */
#include "game/combat/modify_line_renderer.h"

#include "game/combat/line_damage.h"
#include "platform/render/line_renderer.h"

namespace gloam {

REFLECT_ENUM(ModifyLineRenderer::Space, world, local);
REFLECT(ModifyLineRenderer, Component) {
    FIELDS(_lineRenderer, _pointIndex, _followTarget, _active, _inverse, _modifier, _space, _defaultTarget);
}

void ModifyLineRenderer::OnCreate() {
    // `ResetTarget` returns to this one, and `RaycastDamage` compares the current target with it.
    if (!_defaultTarget) _defaultTarget = _followTarget;
    if (!_lineRenderer) _lineRenderer = GetComponent<LineRenderer>();
}

void ModifyLineRenderer::OnLateFrame() {
    if (!_active || !_followTarget || !_lineRenderer) return;
    const Vec3 point = _space == Space::local ? _followTarget->LocalPosition() : _followTarget->Position();
    // With a `_modifier` of 2 and `_inverse` set, a target at (1, 3) puts the point at (-2, -6).
    _lineRenderer->SetPoint(_pointIndex, point * (_inverse ? -_modifier : _modifier));
}

void ModifyLineRenderer::ResetTarget() {
    if (_defaultTarget) _followTarget = _defaultTarget;
}

void ModifyLineRenderer::RaycastDamage(float damage, LayerMask targets, c::Factions parentFaction,
                                       const HitSource& source) const {
    if (!_lineRenderer || _lineRenderer->points.size() < 2 || !_active || _followTarget != _defaultTarget) return;
    // Points outside world space are relative to the line's own object, while the cast needs world
    // positions.
    const Affine toWorld = _lineRenderer->worldSpace ? Affine{} : _lineRenderer->Owner()->World();
    DamageAlong(toWorld.Point(_lineRenderer->points[0].XY()), toWorld.Point(_lineRenderer->points[1].XY()), targets,
                parentFaction, {.dmg = damage, .notPlayerDamage = true, .source = source});
}

}  // namespace gloam
