/*
 * Turns its object in each late frame along the line between itself and a point near the followed
 * object, and gives the old local angle back when disabled.
 */
#include "game/combat/rotate_to_object.h"

namespace gloam {

REFLECT(RotateToObject, Component) {
    FIELDS(_followObject, _offset, _modifier);
}

void RotateToObject::SetTarget(Ref<SceneObject> newTarget, Vec3 offset) {
    _followObject = newTarget;
    _offset = offset;
}

void RotateToObject::OnLateFrame() {
    if (!_followObject) return;
    // The offset turns with the root, so the point keeps its place on a turning body.
    const Vec2 point = _followObject->Position2D() + _offset.XY().Rotated(Owner()->Root()->Angle());
    Owner()->SetAngle(((Position2D() - point).Normalized() * _modifier).Angle());
}

}  // namespace gloam
