/*
 * Holds what clickable widgets share: whether they can be used, how they look when hovered,
 * pressed or selected, and how input reaches them. Clicks and submits both check IsUsable and then
 * call Operate, which the derived control fills in. The pointer handlers keep the hover count and
 * the pressed flag that Shade and PaintOver read.
 */
#include "platform/widgets/control.h"

#include "platform/audio/audio_source.h"
#include "platform/widgets/fade_group.h"
#include "platform/widgets/painter.h"
#include "platform/widgets/selection.h"
#include "platform/widgets/widget_system.h"

namespace gloam {
namespace {

constexpr float kPressedBrightness = 0.78f;
constexpr Vec2 kPressedNudge{0, -2};
constexpr float kDisabledBrightness = 0.58f;
constexpr float kDisabledGrey = 0.7f;
constexpr float kSubmitFlashSeconds = 0.1f;
constexpr float kHoverFadeSeconds = 0.08f;
constexpr float kPulseDepth = 0.12f;
constexpr float kPulseRate = 4;

}  // namespace

REFLECT_ENUM(Control::Navigation, automatic, manual, none);

REFLECT(Control, Component) {
    FIELDS(interactable, navigation, up, down, left, right, hoverMark, selectedMark, markOutset, alwaysMarked, sound);
    METHODS(Select);
}

bool Control::IsUsable() const {
    if (!interactable || !Enabled() || !Owner()->ActiveInHierarchy()) return false;
    // Starts at the control's own object; one enabled FadeGroup that isn't interactable, at any
    // height, is enough to block it.
    for (Ref<SceneObject> object = Owner(); object; object = object->Parent()) {
        const Ref<FadeGroup> group = object->GetComponent<FadeGroup>();
        if (group && group->Enabled() && !group->interactable) return false;
    }
    return true;
}

bool Control::IsSelected() const {
    return Selection::Current() == Owner();
}

void Control::Select() {
    Selection::Set(Owner());
}

void Control::Shade(Painter& painter) const {
    // Tests the control's own flag only, so one that is blocked by a FadeGroup isn't greyed here.
    if (!interactable) {
        painter.Darken(kDisabledBrightness);
        painter.Drain(kDisabledGrey);
    } else if (hoverMark && ((pressed_ && IsHovered()) || Time::RealNow() < pressedUntil_)) {
        painter.Darken(kPressedBrightness);
        painter.Nudge(kPressedNudge);
    }
}

void Control::PaintOver(Painter& painter, Rect box) {
    const bool lit = IsHovered() && !pressed_ && IsUsable();
    // The fade advances with each call, so it relies on one call a frame. At 0.016 seconds a frame
    // it moves by 0.2 and is full after five.
    hoverGlow_ = MoveTowards(hoverGlow_, lit ? 1 : 0, Time::RealDelta() / kHoverFadeSeconds);
    if (hoverMark && hoverGlow_ > 0) painter.Frame(*hoverMark, box, colors::kWhite.WithAlpha(hoverGlow_));
    if (selectedMark && IsSelected() && (alwaysMarked || Selection::IsMarked())) {
        // Swings between 0.76 and 1, with one cycle in about 1.6 seconds.
        const float pulse = 1 - kPulseDepth * (1 + std::sin(Time::RealNow() * kPulseRate));
        painter.Frame(*selectedMark, box.Expanded(markOutset), colors::kWhite.WithAlpha(pulse));
    }
}

void Control::PlaySound() const {
    if (sound) SystemOf<WidgetSystem>().Speaker()->PlayOneShot(sound, soundVolume);
}

void Control::OnDisable() {
    Listed::OnDisable();
    // Without these resets, a control disabled under the pointer could come back still lit or
    // pressed.
    hovering_ = 0;
    hoverGlow_ = 0;
    pressed_ = false;
}

void Control::OnPointerEnter(const PointerEvent&) {
    ++hovering_;
}

void Control::OnPointerExit(const PointerEvent&) {
    // An exit that arrives after OnDisable has zeroed the count must not take it to -1, or the
    // next enter would only bring it back to 0.
    hovering_ = std::max(0, hovering_ - 1);
}

void Control::OnPointerDown(const PointerEvent& event) {
    if (event.button != PointerButton::left || !IsUsable()) return;
    pressed_ = true;
    if (navigation != Navigation::none) Select();
}

void Control::OnPointerUp(const PointerEvent& event) {
    // Doesn't ask IsUsable, so a control that was blocked while held is still released.
    if (event.button == PointerButton::left) pressed_ = false;
}

void Control::OnClick(const PointerEvent& event) {
    if (event.button == PointerButton::left && IsUsable()) Operate();
}

void Control::OnSubmit(const PointerEvent&) {
    if (!IsUsable()) return;
    // A submit holds nothing down, so the pressed look is shown for a set time instead.
    pressedUntil_ = Time::RealNow() + kSubmitFlashSeconds;
    Operate();
}

void Control::OnStep(const PointerEvent& event) {
    if (const Ref<Control> next = Neighbour(event.direction)) next->Select();
}

}  // namespace gloam
