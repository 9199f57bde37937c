/*
 * Lets the mouse take hold of a handle and passes its motion to the editor, which changes the
 * selection. A free handle tests in each frame whether the mouse is over it and lights its gizmo.
 * A press holds it and starts the drag, later frames report the mouse's place, and letting go
 * finishes the drag.
 */
#include "game/editor/gizmos.h"

#include "game/editor/editor_controls.h"
#include "game/editor/in_editor_manager.h"
#include "game/editor/in_editor_system.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_ending.h"
#include "platform/widgets/pointer.h"

namespace gloam {
namespace {

constexpr float kZoomAtOwnSize = 4.5f;
constexpr float kSmallestTurn = 0.1f;

Vec2 Along(Vec2 pull, bool x, bool y) {
    return {x ? pull.x : 0, y ? pull.y : 0};
}

}  // namespace

REFLECT(InEditor_Gizmo, Component) {
    FIELDS(colEnabled, colDisabled);
}
REFLECT(InEditor_TwoAxisGizmo, InEditor_Gizmo) {
    FIELDS(sr_AxisX, sr_AxisY, sr_AxisXY, sensitivity);
}
REFLECT(InEditor_DragAxis, InEditor_TwoAxisGizmo) {}
REFLECT(InEditor_DragAxisScale, InEditor_TwoAxisGizmo) {}
REFLECT(InEditor_DragAxisRot, InEditor_Gizmo) {
    FIELDS(sr_Axis);
}
REFLECT(InEditor_DragAxisHandler, Component) {
    FIELDS(Axis, AxisX, AxisY);
}
REFLECT(InEditor_DragAxisRotHandler, Component) {
    FIELDS(Axis);
}

void InEditor_Gizmo::OnLateFrame() {
    // At an orthographic size of 9 the gizmo is drawn at scale 2.
    Owner()->SetLocalScale(Camera::Main()->orthographicSize / kZoomAtOwnSize);
}

void InEditor_Gizmo::Tint(Ref<SpriteRenderer> sprite, bool lit) const {
    sprite->color = lit ? colEnabled : colDisabled;
}

void InEditor_TwoAxisGizmo::AxisColor(bool x, bool y) const {
    Tint(sr_AxisX, x);
    Tint(sr_AxisY, y);
    Tint(sr_AxisXY, x && y);
}

void InEditor_DragAxis::Pull(Vec2 pull, bool x, bool y) const {
    Editor().DragSelectedObjects(Along(pull, x, y) * sensitivity);
}

void InEditor_DragAxisScale::Pull(Vec2 pull, bool x, bool y) const {
    // The square scales both axes by one factor, which keeps the proportions: a pull of (2, 0)
    // counts as (1, 1) before the sensitivity.
    const float mean = (pull.x + pull.y) / 2;
    Editor().ScaleSelectedObjects((x && y ? Vec2(mean, mean) : Along(pull, x, y)) * sensitivity);
}

bool InEditor_GizmoHandle::IsUnderMouse() const {
    if (Editor().AnyAxis() || InEditor_System::Instance->IsAnyWindowActive()) return false;
    return Count(Input::Touches()) < 2 && !Pointer::IsOverWidget() &&
           GetComponent<Collider>()->Contains(editor_controls::MouseInWorld());
}

void InEditor_GizmoHandle::OnFrame() {
    // A held handle skips the hover test, so the drag goes on and the light stays when the mouse
    // leaves the collider.
    if (held_)
        return Input::IsHeld(MouseButton::left) ? Drag(editor_controls::MouseInWorld() - Position2D()) : Release();
    const bool wasHovered = std::exchange(hovered_, IsUnderMouse());
    // The frame in which the mouse leaves is the last to repaint. A handle that went on painting
    // itself unlit would wipe out the light of its neighbour on the same gizmo.
    if (hovered_ || wasHovered) Light(hovered_);
    if (!hovered_ || !Input::WentDown(MouseButton::left)) return;
    held_ = true;
    Hold(true);
    Editor().DragStart();
}

// A key may put the gizmo away in the middle of a drag.
void InEditor_GizmoHandle::OnDisable() {
    // Without this the drag would stay unfinished and the editor's axis flag would stay set.
    if (held_ && !IsSceneEnding()) Release();
}

void InEditor_GizmoHandle::Release() {
    held_ = false;
    Hold(false);
    Editor().DragFinish();
}

void InEditor_DragAxisHandler::Hold(bool held) {
    Editor().AxisDrag = held;
    // Taking hold 0.2 to the right of the handle's position makes that the zero point, so a mouse
    // at 0.5 pulls by 0.3 and the selection does not jump at the press.
    grip_ = editor_controls::MouseInWorld() - Position2D();
}

void InEditor_DragAxisRotHandler::Hold(bool held) {
    Editor().AxisRot = held;
}

void InEditor_DragAxisRotHandler::Drag(Vec2 fromHandle) {
    const float angle = SignedAngle(Owner()->Right(), fromHandle);
    if (std::abs(angle) > kSmallestTurn) Editor().RotateSelectedObjects(angle);
}

}  // namespace gloam
