/*
 * Keeps a value between two limits and maps it to and from a place along a track. Pointer presses
 * and drags go through TrackFractionAt and DragTo to SetValue, pad steps go to it directly, and
 * OnLateFrame lays out the handle and the fill from the value. HandleShare says how much of the
 * track the handle takes, which gives a Scrollbar its thumb of varying length.
 */
#include "platform/widgets/slider.h"

#include "platform/widgets/image.h"

namespace gloam {
namespace {

// Of the whole range, for one step of the pad.
constexpr float kStep = 0.05f;
constexpr float kShortestThumb = 0.08f;

float Along(Vec2 vector, int axis) {
    return axis == 0 ? vector.x : vector.y;
}

}  // namespace

REFLECT_ENUM(Slider::Direction, left_to_right, right_to_left, bottom_to_top, top_to_bottom);

REFLECT(Slider, Control) {
    FIELDS(value, minValue, maxValue, wholeNumbers, direction, handle, fill, onChanged);
    METHODS(SetValue);
    // After the scroll views, which move their bars.
    type.Order(2);
}

REFLECT(Scrollbar, Slider) {
    FIELDS(size);
    type.Order(2);
}

void Slider::SetValue(float wanted) {
    if (std::isnan(wanted)) return;
    wanted = Clamp(wholeNumbers ? Round(wanted) : wanted, minValue, maxValue);
    // The value is stored before the listeners run, and setting the same value again stays silent.
    if (std::exchange(value, wanted) != wanted) onChanged.Invoke(wanted);
}

float Slider::Fraction() const {
    return InverseLerp(minValue, maxValue, value);
}

void Slider::SetFraction(float fraction) {
    SetValue(Lerp(minValue, maxValue, fraction));
}

int Slider::Axis() const {
    return direction == Direction::left_to_right || direction == Direction::right_to_left ? 0 : 1;
}

bool Slider::Reversed() const {
    return direction == Direction::right_to_left || direction == Direction::top_to_bottom;
}

// The middle of the handle, as a fraction of the track from its left or bottom end.
float Slider::Place() const {
    const float half = HandleShare() / 2;
    // A handle with a share of 0.4 moves its middle between 0.2 and 0.8, so that its ends stay on
    // the track.
    return Lerp(half, 1 - half, Reversed() ? 1 - Fraction() : Fraction());
}

void Slider::OnLateFrame() {
    if (fill) fill->fillAmount = Fraction();
    if (!handle) return;
    const float half = HandleShare() / 2;
    // A handle with no share gets anchors that meet in one point, halfway across the track; any
    // other spans its breadth.
    const float side = half > 0 ? 0 : 0.5f;
    if (Axis() == 0) {
        handle->SetAnchors({Place() - half, side}, {Place() + half, 1 - side});
    } else {
        handle->SetAnchors({side, Place() - half}, {1 - side, Place() + half});
    }
    handle->pivot = {0.5f, 0.5f};
}

float Slider::TrackFractionAt(Vec2 screenPoint) {
    const Ref<Widget> track = handle ? Widget::Of(handle->Owner()->Parent()) : Box();
    const Rect area = track->LocalRect();
    return Along(track->FromScreen(screenPoint) - area.Min(), Axis()) / std::max(Along(area.Size(), Axis()), 1.f);
}

void Slider::DragTo(Vec2 screenPoint) {
    const float half = HandleShare() / 2;
    // Undoes Place: with a share of 0.4 and no grip, a point at 0.65 gives (0.65 - 0.2) / 0.6 =
    // 0.75.
    const float fraction = InverseLerp(half, 1 - half, TrackFractionAt(screenPoint) - grip_);
    SetFraction(Reversed() ? 1 - fraction : fraction);
}

void Slider::OnPointerDown(const PointerEvent& event) {
    Control::OnPointerDown(event);
    if (!IsPressed()) return;
    // Holding the handle off its middle keeps that distance, so it does not jump; a press beside
    // it brings the middle there.
    grip_ = handle && handle->Contains(event.position) ? TrackFractionAt(event.position) - Place() : 0;
    DragTo(event.position);
}

void Slider::OnDrag(const PointerEvent& event) {
    if (!IsPressed()) return event.PassOn();
    DragTo(event.position);
}

void Slider::OnStep(const PointerEvent& event) {
    const float push = Along(event.direction, Axis()) * (Reversed() ? -1.f : 1.f);
    if (push == 0 || !IsUsable()) return Control::OnStep(event);
    const float step = (maxValue - minValue) * kStep;
    // A range of 0..10 has a step of 0.5, which floors to 0, so whole numbers move by at least 1.
    SetValue(value + push * (wholeNumbers ? std::max(1.f, std::floor(step)) : step));
}

float Scrollbar::HandleShare() const {
    return Clamp(size, kShortestThumb, 1);
}

}  // namespace gloam
