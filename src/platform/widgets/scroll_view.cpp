/*
 * Scrolls by changing the offset of the content and keeping it inside the range that OffsetRange
 * works out. Dragging moves the offset directly and leaves a speed behind for Coast, while the
 * wheel and Reveal start a timed glide; Stop ends both. A late frame follows the selection,
 * advances the glide or the coasting, clamps the offset and only then writes the result to the
 * bars, which act in return through SetFraction.
 */
#include "platform/widgets/scroll_view.h"

#include "platform/widgets/anchors.h"
#include "platform/widgets/selection.h"
#include "platform/widgets/slider.h"

namespace gloam {
namespace {

constexpr float kGlideSeconds = 0.12f;
// What is left of a flick's speed after a second, and how quickly that speed follows the finger.
constexpr float kCoastingLeft = 0.05f;
constexpr float kFlickResponse = 20;
constexpr float kRestSpeed = 10;
constexpr float kRevealMargin = 20;

Vec2 ClampTo(Vec2 point, Rect area) {
    return {Clamp(point.x, area.x, area.Max().x), Clamp(point.y, area.y, area.Max().y)};
}

// How far a span must move to lie within another; its upper end wins if it is too long.
float ShiftInto(float low, float high, float viewLow, float viewHigh) {
    // With a view of 100..300, a span of 0..50 moves by 100 and one of 0..500 by -200, which joins
    // the upper ends; a span inside moves by 0.
    return std::min(std::max(0.f, viewLow - low), viewHigh - high);
}

void ShowOnBar(Scrollbar& bar, float fraction, float shown, float hidden, bool hideIdle) {
    const bool needed = hidden > 1;
    // Written directly rather than through SetValue, which would invoke onChanged and so
    // SetFraction, stopping a glide in progress.
    bar.value = fraction;
    bar.size = needed ? shown / (shown + hidden) : 1;
    if (hideIdle && bar.Owner()->ActiveSelf() != needed) bar.Owner()->SetActive(needed);
}

}  // namespace

REFLECT(ScrollView, Component) {
    FIELDS(content, horizontal, vertical, horizontalBar, verticalBar, hideIdleBars, followSelection, wheelStep);
    type.Order(1);
}

void ScrollView::OnCreate() {
    if (horizontalBar) horizontalBar->onChanged.Listen(this, [this](float x) { SetFraction({x, Fraction().y}); });
    if (verticalBar) verticalBar->onChanged.Listen(this, [this](float y) { SetFraction({Fraction().x, y}); });
}

Ref<Widget> ScrollView::Viewport() {
    return Widget::Of(content->Owner()->Parent());
}

// The offsets at which the content leaves no gap in the viewport. Content that is smaller stays where it is anchored.
Rect ScrollView::OffsetRange() {
    const Rect own = content->LocalRect();
    const Rect view = LaidOutRect(*Viewport());
    const Vec2 scale = content->Owner()->LocalScale().XY();
    // Where the content would stand with an offset of zero.
    const Vec2 home = content->Owner()->LocalPosition().XY() - content->offset;
    const Insets& margin = content->margin;
    // Without margins, content 1000 high that is anchored at the top of a view of 400 spans
    // -600..400 when unscrolled, so its offset may run from 0 to 600.
    const Vec2 least = view.Max() - (home + own.Max() * scale + Vec2{margin.right, margin.top});
    const Vec2 most = view.Min() - (home + own.Min() * scale - Vec2{margin.left, margin.bottom});
    Rect range = Rect::FromCorners(least, most);
    // A negative width means the content is too small to scroll and goes back to zero; an axis
    // that is switched off keeps the offset it has.
    if (range.width <= 0 || !horizontal) range = {horizontal ? 0 : content->offset.x, range.y, 0, range.height};
    if (range.height <= 0 || !vertical) range = {range.x, vertical ? 0 : content->offset.y, range.width, 0};
    return range;
}

Vec2 ScrollView::Fraction() {
    return FractionIn(OffsetRange());
}

Vec2 ScrollView::FractionIn(Rect range) const {
    return {InverseLerp(range.Max().x, range.x, content->offset.x),
            1 - InverseLerp(range.y, range.Max().y, content->offset.y)};
}

void ScrollView::SetFraction(Vec2 fraction) {
    Stop();
    const Rect range = OffsetRange();
    content->offset = ClampTo(range.Max() - fraction * range.Size(), range);
}

void ScrollView::Reveal(Ref<Widget> widget) {
    const Rect onScreen = widget->ScreenRect();
    const Rect place = BoundsOf(onScreen, Viewport()->Owner()->World().Inverse()).Expanded(kRevealMargin);
    const Rect view = LaidOutRect(*Viewport());
    const Vec2 shift{ShiftInto(place.x, place.Max().x, view.x, view.Max().x),
                     ShiftInto(place.y, place.Max().y, view.y, view.Max().y)};
    GlideTo(content->offset + Allowed(shift), kGlideSeconds);
}

void ScrollView::GlideTo(Vec2 offset, float seconds) {
    Stop();
    glideTo_ = ClampTo(offset, OffsetRange());
    glideFrom_ = content->offset;
    glideSeconds_ = seconds;
    // Without seconds Coast sees no glide to run, so the jump happens here.
    if (seconds <= 0) content->offset = glideTo_;
}

void ScrollView::Stop() {
    velocity_ = {};
    glideSeconds_ = glided_ = 0;
}

Vec2 ScrollView::Allowed(Vec2 movement) const {
    return {horizontal ? movement.x : 0, vertical ? movement.y : 0};
}

void ScrollView::OnLateFrame() {
    if (!content) return;
    FollowSelection();
    Coast();
    const Rect range = OffsetRange();
    // Needed even without movement, since the content or the viewport may have changed size.
    content->offset = ClampTo(content->offset, range);
    ShowOnBars(range);
}

void ScrollView::FollowSelection() {
    const Ref<SceneObject> selected = Selection::Current();
    // The exchange comes first, so a selection is revealed at most once per change, and the user
    // can then scroll away from it.
    if (std::exchange(followed_, selected) == selected || !followSelection || !Selection::IsMarked()) return;
    if (selected && selected->IsInside(content->Owner())) Reveal(Widget::Of(selected));
}

void ScrollView::Coast() {
    const float seconds = Time::RealDelta();
    if (seconds <= 0) return;
    if (dragging_) {
        // A finger that rests feeds in zero movement, so the speed dies away and letting go after
        // a pause starts no flick.
        velocity_ = Lerp(velocity_, std::exchange(dragged_, {}) / seconds, seconds * kFlickResponse);
    } else if (glided_ < glideSeconds_) {
        glided_ += seconds;
        // Squaring slows the glide towards its end: halfway in time, a quarter of the way is left.
        const float left = 1 - Clamp01(glided_ / glideSeconds_);
        content->offset = Lerp(glideTo_, glideFrom_, left * left);
    } else if (velocity_.Length() > kRestSpeed) {
        content->offset += velocity_ * seconds;
        // The power makes the slowing independent of the frame rate: two frames of half a second
        // leave the same 0.05 as one of a second.
        velocity_ *= std::pow(kCoastingLeft, seconds);
    }
}

void ScrollView::ShowOnBars(Rect range) {
    const Vec2 shown = Viewport()->LaidOutSize();
    const Vec2 fraction = FractionIn(range);
    if (horizontalBar) ShowOnBar(*horizontalBar, fraction.x, shown.x, range.width, hideIdleBars);
    if (verticalBar) ShowOnBar(*verticalBar, fraction.y, shown.y, range.height, hideIdleBars);
}

void ScrollView::OnDisable() {
    Stop();
    dragging_ = false;
    followed_ = nullptr;
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
    if (!content || (!horizontal && !vertical)) return event.PassOn();
    Stop();
    dragging_ = true;
}

void ScrollView::OnDrag(const PointerEvent& event) {
    if (!dragging_) return event.PassOn();
    const Vec2 movement = Allowed(Viewport()->Owner()->World().Inverse().Vector(event.delta));
    content->offset += movement;
    dragged_ += movement;
}

// The speed is kept, so that Coast carries the flick on.
void ScrollView::OnEndDrag(const PointerEvent&) {
    dragging_ = false;
}

void ScrollView::OnScroll(const PointerEvent& event) {
    if (!content || wheelStep == 0 || OffsetRange().Size() == Vec2{}) return event.PassOn();
    const float distance = event.scroll.y * wheelStep;
    // Counting from the goal of a running glide lets quick notches add up: two of 90 go 180 units.
    const Vec2 from = glided_ < glideSeconds_ ? glideTo_ : content->offset;
    GlideTo(from + (vertical ? Vec2{0, -distance} : Vec2{distance, 0}), kGlideSeconds);
}

}  // namespace gloam
