/*
 * Pans and zooms an orthographic camera from the mouse or from two fingers. Each frame OnFrame
 * picks one of the two paths, which turns the movement since the last frame into calls of Pan and
 * Zoom. The pointer's place is stored only afterwards, because both paths still measure from the
 * old one. Nothing is followed over a widget or while an editor window is active.
 */
#include "game/editor/in_editor_camera_controller.h"

#include "game/editor/editor_controls.h"
#include "game/editor/in_editor_system.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/widgets/pointer.h"

namespace gloam {
namespace {

constexpr float kDepth = -10;
constexpr float kMousePan = 0.125f;
constexpr float kFingerPan = 0.0125f;
constexpr float kHurry = 2;
constexpr float kSmallestPinch = 8;
constexpr float kPinchZoom = 0.1f * Time::kStep;

}  // namespace

REFLECT(InEditor_CameraController, Component) {
    FIELDS(drag_speed, zoom_speed, zoomMin, zoomMax);
}

void InEditor_CameraController::OnCreate() {
    Instance = this;
    cam = GetComponent<Camera>();
}

void InEditor_CameraController::OnFrame() {
    const std::span<const Touch> touches = Input::Touches();
    const bool twoFingers = Count(touches) == 2;
    if (!Pointer::IsOverWidget() && !InEditor_System::Instance->IsAnyWindowActive()) {
        twoFingers ? FollowFingers(touches[0], touches[1]) : FollowMouse();
    }
    // Kept up over the panels too, or the view would leap when the pointer comes back.
    lastDragPosition_ = twoFingers ? (touches[0].position + touches[1].position) / 2 : Input::MousePosition();
}

void InEditor_CameraController::FollowMouse() {
    const bool shift = editor_controls::IsShiftHeld();
    // In the frame of the press the stored position dates from before the button went down, so
    // panning waits for the next frame.
    if (Input::IsHeld(MouseButton::right) && !Input::WentDown(MouseButton::right)) {
        Pan(lastDragPosition_ - Input::MousePosition(), kMousePan * (shift ? kHurry : 1));
    }
    if (!shift && !editor_controls::IsCtrlHeld()) Zoom(-editor_controls::Wheel() * zoom_speed);
}

void InEditor_CameraController::FollowFingers(const Touch& first, const Touch& second) {
    if (first.phase == Touch::Phase::moved && second.phase == Touch::Phase::moved) {
        Pan(lastDragPosition_ - (first.position + second.position) / 2, kFingerPan);
    }
    // Positive when the fingers close, which enlarges the view: 100 pixels apart and then 88 gives
    // 12, which passes the threshold, while 100 and then 95 gives 5 and is ignored.
    const float pinch = Distance(first.position - first.delta, second.position - second.delta) -
                        Distance(first.position, second.position);
    if (std::abs(pinch) > kSmallestPinch) Zoom(zoom_speed * pinch * kPinchZoom);
}

// Callers pass the old position minus the new one, so the camera moves against the drag. The
// factor orthographicSize makes it travel further when more of the map is in view.
void InEditor_CameraController::Pan(Vec2 pixels, float speed) {
    Owner()->Translate(pixels * cam->orthographicSize * Time::Delta() * speed * drag_speed);
}

void InEditor_CameraController::Zoom(float change) {
    cam->orthographicSize = Clamp(cam->orthographicSize + change, zoomMin, zoomMax);
}

void InEditor_CameraController::Show(Vec2 centre, float size) {
    Owner()->SetPosition({centre, kDepth});
    // Going through Zoom keeps the limits: from 5, a wanted size of 25 asks for a change of 20 and
    // ends at zoomMax, 20 by default.
    Zoom(size - cam->orthographicSize);
}

}  // namespace gloam
