/*
 * Turns touches into a movement direction, by held arrows or by a draggable stick, and notes
 * whether the right-hand panel is held to run. MoveVJ moves an idle stick to the pointer and
 * forwards the pointer's events to it. VirtualJoystick computes InputDirection from them and sets
 * it back to zero on release.
 */
#include "game/player/touch_areas.h"

#include "game/ui/settings_manager.h"
#include "platform/input/input.h"
#include "platform/widgets/image.h"

namespace gloam {

REFLECT(MovementArrows, Component) {
    METHODS(Enter, Exit);
}

REFLECT(RightPanel, Component) {}

REFLECT(VirtualJoystick, Component) {
    FIELDS(joystickImage, axisObject, joystickObject, joystickRange);
    METHODS(ChangeRange);
}

REFLECT(MoveVJ, Component) {
    FIELDS(VJ);
}

Vec2 MovementArrows::Direction() {
    constexpr float kScreenEdge = 0.5f;
    // Lets go of arrows whose Exit never came, once no touch is left or the first one lies at the
    // left edge.
    if (Input::Touches().empty() || Input::Touches().front().position.x < kScreenEdge) touched_ = {};
    // Of two opposite arrows held together, the first one named wins. Up and right give (1, 1),
    // which Normalized shortens to about (0.71, 0.71).
    const auto axis = [this](Arrow forward, Arrow back) { return touched_[forward] ? 1.f : touched_[back] ? -1.f : 0; };
    return Vec2(axis(kRight, kLeft), axis(kUp, kDown)).Normalized();
}

void RightPanel::OnEnable() {
    GetComponent<Image>()->SetHitTarget(true);
}

void RightPanel::OnPointerDown(const PointerEvent& /*event*/) {
    const InputTypes type = SettingsManager::CurrentInputType();
    runPressed_ = IsTouch(type);
    // From here the panel takes no more pointer hits until OnEnable turns them on again.
    if (type == InputTypes::PC) GetComponent<Image>()->SetHitTarget(false);
}

void VirtualJoystick::OnPointerDown(const PointerEvent& event) {
    joystickImage->color = colors::kGrey;
    axisObject->Owner()->SetActive(true);
    touched = true;
    OnDrag(event);
}

void VirtualJoystick::OnDrag(const PointerEvent& event) {
    // With a range of 100 and rangeMod_ at 1, a pull of 25 gives 25 * 2 / 100 = 0.5 and moves the
    // knob by 25. At rangeMod_ 0.5 the same direction needs a pull of 50.
    InputDirection = (axisObject->FromScreen(event.position) * (2 * rangeMod_ / joystickRange)).ClampedTo(1);
    joystickObject->offset = InputDirection * (joystickRange / 2);
}

void VirtualJoystick::OnPointerUp(const PointerEvent& /*event*/) {
    joystickObject->offset = InputDirection = {};
    joystickImage->color = colors::kClear;
    axisObject->Owner()->SetActive(false);
    touched = false;
}

void MoveVJ::OnFirstFrame() {
    // Taken before a press moves the stick, since OnPointerUp returns it to this place.
    restingOffset_ = Widget::Of(VJ->Owner())->offset;
}

void MoveVJ::OnPointerDown(const PointerEvent& event) {
    if (VJ->touched) return;
    // The move comes first: the stick's OnPointerDown goes straight on to OnDrag, which measures
    // the pointer from the plate.
    VJ->Owner()->SetPosition2D(event.position);
    VJ->OnPointerDown(event);
}

void MoveVJ::OnPointerUp(const PointerEvent& event) {
    Widget::Of(VJ->Owner())->offset = restingOffset_;
    VJ->OnPointerUp(event);
}

}  // namespace gloam
