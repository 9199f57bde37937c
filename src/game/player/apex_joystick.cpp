/*
 * Turns one finger's touches into a movement vector and draws the stick that answers it.
 * OnFirstFrame takes the player's settings and lays the stick out; OnPointerDown then claims a
 * finger, and ProcessInput turns its place in pixels into a knob offset in canvas units. Every
 * change of the knob goes through MoveKnob, which derives value_, the vector behind the axis
 * getters, and the tension colours. ResetJoystick lets the finger go and centres the knob, after
 * which Glide may replay the way home. Layout has to come first, since radius and centre are
 * worked out from laidOutFor_ and areaCorner_.
 */
#include "game/player/apex_joystick.h"

#include "game/ui/settings_manager.h"
#include "platform/common/scope_exit.h"
#include "platform/widgets/widgets.h"

namespace gloam {
namespace {

constexpr float kRunRadii = 1.35f;
constexpr float kSnappingGravity = 60;
constexpr float kLeastTravel = 1.5f;
constexpr float kMostTravel = 7;
// Up, left, down, right, the order in which TensionAccents is filled; ShowTension pairs the two by
// index.
constexpr std::array<Vec2, 4> kAccentDirections{{{0, 1}, {-1, 0}, {0, -1}, {1, 0}}};

std::map<std::string, Ref<ApexJoystick>>& SticksByName() {
    static std::map<std::string, Ref<ApexJoystick>> sticks;
    return sticks;
}

void PinByCorner(Widget& box, Vec2 pivot, Vec2 size, Vec2 offset) {
    box.anchor = gloam::Anchor::bottom_left;
    box.pivot = pivot;
    box.SetSize(size);
    box.offset = offset;
}

}  // namespace

REFLECT_ENUM(ApexJoystick::ScalingAxis, Width, Height);
REFLECT_ENUM(ApexJoystick::Anchor, Left, Right);
REFLECT_ENUM(ApexJoystick::Axis, Both, X, Y);
REFLECT_ENUM(ApexJoystick::Boundary, Circular, Square);
REFLECT_ENUM(ApexJoystick::TapCountOption, NoCount, Accumulate, TouchRelease);
REFLECT_ENUM(ApexJoystick::TensionType, Directional, Free);

REFLECT(ApexJoystick, Component) {
    FIELDS(joystickName, joystickBase, joystick, scalingAxis, anchor, joystickSize, radiusModifier, positionHorizontal,
           positionVertical, activationRange, customActivationRange, activationWidth, activationHeight,
           activationPositionHorizontal, activationPositionVertical);
    FIELDS(dynamicPositioning, disableVisuals, extendRadius, gravity, deadZone, axis, boundary, tapCountOption,
           tapCountDuration, targetTapCount);
    FIELDS(inputTransition, transitionUntouchedDuration, transitionTouchedDuration, useFade, useScale, fadeUntouched,
           fadeTouched, scaleTouched, showHighlight, highlightColor, highlightBase, highlightJoystick, showTension,
           tensionColorNone, tensionColorFull, tensionType, rotationOffset, tensionDeadZone, TensionAccents);
    FIELDS(OnPointerDownCallback, OnPointerUpCallback, OnDragCallback, OnUpdatePositioning);
}

void ApexJoystick::Validate() const {
    if (!joystickBase || !joystick) throw DataError("a stick needs a base and a knob");
    // ShowTension takes the front of the list unchecked when the accent turns freely, so an empty
    // list must be refused here.
    if (showTension && TensionAccents.empty()) throw DataError("a stick that shows tension needs accents");
}

Ref<ApexJoystick> ApexJoystick::GetApexJoystick(const std::string& name) {
    const auto found = SticksByName().find(name);
    return found == SticksByName().end() ? nullptr : found->second;
}

void ApexJoystick::OnCreate() {
    if (!joystickName.empty()) SticksByName()[joystickName] = this;
}

void ApexJoystick::OnFirstFrame() {
    canvas_ = GetComponentInParent<Canvas>();
    if (!canvas_) {
        Log::Error("The stick {0} is on no canvas", Owner()->Path());
        return SetEnabled(false);
    }
    // The settings replace whatever dynamicPositioning and radiusModifier held. They are read
    // before the layout, which already works with the radius.
    stickRun = SettingsManager::IsOn(&SettingsManager::inp_stickRun);
    dynamicPositioning = SettingsManager::IsOn(&SettingsManager::inp_stickFloat);
    radiusModifier = Clamp(SettingsManager::ValueOf(&SettingsManager::inp_stickSens), kLeastTravel, kMostTravel);
    for (const Ref<Image>& image : {highlightBase, highlightJoystick}) {
        if (image && showHighlight) image->color = highlightColor;
    }
    UpdatePositioning();
}

void ApexJoystick::OnFrame() {
    // A new layout also resets the stick, so a change of resolution ends the touch in progress.
    if (canvas_->Size() != laidOutFor_) UpdatePositioning();
    if (inputTransition) BlendLook();
}

void ApexJoystick::OnAppFocus(bool focused) {
    // The finger may have been lifted while the app was in the background, with no release
    // reported. This drops it without OnPointerUpCallback.
    if (focused && finger_) ResetJoystick();
}

float ApexJoystick::BaseSide() const {
    return (scalingAxis == ScalingAxis::Width ? laidOutFor_.x : laidOutFor_.y) * joystickSize / 10;
}

float ApexJoystick::Radius() const {
    return BaseSide() * canvas_->ScaleFactor() * radiusModifier / 10;
}

Vec2 ApexJoystick::Center() const {
    return (areaCorner_ + joystickBase->offset) * canvas_->ScaleFactor();
}

float ApexJoystick::GetDistance() const {
    return canvas_ ? joystick->offset.Length() * canvas_->ScaleFactor() / Radius() : 0;
}

// The centre of something of that size, so many percent of the way across the room that the canvas leaves it.
Vec2 ApexJoystick::PlaceIn(Vec2 size, Vec2 percent) const {
    // On a canvas of 1920 by 1080, a base of 270 at 5 and 20 percent has its centre at 135 + 1650
    // * 0.05 = 217.5 and 135 + 810 * 0.2 = 297. Anchored right, x becomes 1702.5.
    const Vec2 centre = size / 2 + (laidOutFor_ - size) * percent / 100;
    return {anchor == Anchor::Right ? laidOutFor_.x - centre.x : centre.x, centre.y};
}

void ApexJoystick::UpdatePositioning() {
    UpdateJoystickPositioning();
    ResetJoystick();
    OnUpdatePositioning.Invoke();
}

void ApexJoystick::UpdateJoystickPositioning() {
    if (!canvas_) return;
    laidOutFor_ = canvas_->Size();
    const Vec2 base{BaseSide(), BaseSide()};
    const Vec2 baseCentre = PlaceIn(base, {positionHorizontal, positionVertical});
    Rect area = Rect::FromCenter(baseCentre, base * activationRange);
    if (customActivationRange) {
        const Vec2 size = laidOutFor_ * Vec2(activationWidth, activationHeight) / 100;
        area = Rect::FromCenter(PlaceIn(size, {activationPositionHorizontal, activationPositionVertical}), size);
    }
    areaCorner_ = area.Min();
    defaultPos_ = baseCentre - areaCorner_;
    PinByCorner(*Widget::Of(Owner()), {0, 0}, area.Size(), areaCorner_);
    PinByCorner(*joystickBase, {0.5f, 0.5f}, base, defaultPos_);
}

void ApexJoystick::ResetJoystick() {
    if (!canvas_ || !joystickBase || !joystick) return;
    glide_.Stop();
    finger_.reset();
    run = false;
    joystickBase->offset = defaultPos_;
    MoveKnob({});
}

bool ApexJoystick::InputInRange(Vec2 point) const {
    if (boundary == Boundary::Square || customActivationRange) return Widget::Of(Owner())->Contains(point);
    return Distance(point, Center()) <= BaseSide() * activationRange * canvas_->ScaleFactor() / 2;
}

void ApexJoystick::OnPointerDown(const PointerEvent& event) {
    if (finger_ || !canvas_ || !InputInRange(event.position)) return;
    finger_ = event.pointer;
    glide_.Stop();
    // Put under the finger, the base makes Center() equal the touch, so ProcessInput must come
    // later and starts from no deflection.
    if (dynamicPositioning || disableVisuals)
        joystickBase->offset = event.position / canvas_->ScaleFactor() - areaCorner_;
    CountTap();
    ProcessInput(event.position);
    OnPointerDownCallback.Invoke();
}

void ApexJoystick::OnDrag(const PointerEvent& event) {
    if (finger_ != event.pointer) return;
    ProcessInput(event.position);
    OnDragCallback.Invoke();
}

void ApexJoystick::OnPointerUp(const PointerEvent& event) {
    if (finger_ != event.pointer) return;
    // Kept because the reset centres the knob. Put back afterwards, it glides home and value_
    // fades with it, although GetJoystickState() is already false.
    const Vec2 knob = joystick->offset;
    ResetJoystick();
    if (gravity > 0 && gravity < kSnappingGravity && knob != Vec2()) {
        MoveKnob(knob);
        glide_ = Start(Glide());
    }
    if (tapCountOption == TapCountOption::TouchRelease && Time::Now() < tapDeadline_) Start(AnnounceTaps());
    OnPointerUpCallback.Invoke();
}

void ApexJoystick::ProcessInput(Vec2 point) {
    const Vec2 reach = (point - Center()) * Vec2(axis != Axis::Y, axis != Axis::X);
    const float baseScale = joystickBase->Owner()->LocalScale().x;
    const float range = Radius() * baseScale;
    run = stickRun && Distance(point, Center()) > kRunRadii * Radius();

    // While running, the knob may go 1.35 radii out, so value_ can grow longer than 1.
    Vec2 knob = reach.ClampedTo(run ? kRunRadii * Radius() : range);
    if (!run && boundary == Boundary::Square) knob = {Clamp(reach.x, -range, range), Clamp(reach.y, -range, range)};
    // With a radius of 100 pixels and a finger 150 away, the base follows by 50, which leaves the
    // finger on the rim.
    if (extendRadius && reach.Length() >= Radius()) {
        joystickBase->offset += knob.Normalized() * (reach.Length() - Radius()) / canvas_->ScaleFactor();
    }
    // The knob is a child of the base and shrinks with its scale. Dividing by that scale makes the
    // rim a deflection of 1 at any size.
    MoveKnob(knob / baseScale / canvas_->ScaleFactor());
}

void ApexJoystick::MoveKnob(Vec2 offset) {
    joystick->offset = offset;
    // The dead zone cuts and does not rescale: with 0.2, a deflection of 0.21 still gives 0.21.
    value_ = GetDistance() > deadZone ? offset * canvas_->ScaleFactor() / Radius() : Vec2();
    if (showTension) ShowTension();
}

void ApexJoystick::ShowTension() {
    const auto tint = [this](float deflection) {
        return Lerp(tensionColorNone, tensionColorFull, InverseLerp(tensionDeadZone, 1, deflection));
    };
    if (tensionType == TensionType::Free) {
        const Ref<Image> accent = TensionAccents.front();
        if (!accent) return;
        if (value_ != Vec2()) accent->Owner()->SetLocalAngle(value_.Angle() + rotationOffset);
        accent->color = tint(GetDistance());
        return;
    }
    for (int i = 0; i < Count(kAccentDirections) && i < Count(TensionAccents); ++i) {
        if (TensionAccents[i]) TensionAccents[i]->color = tint(Dot(value_, kAccentDirections[i]));
    }
}

void ApexJoystick::BlendLook() {
    const float seconds = finger_ ? transitionTouchedDuration : transitionUntouchedDuration;
    // Real time, so the blend does not follow the game's time scale. A duration of 0 covers the
    // whole way in one frame.
    touchedness_ = MoveTowards(touchedness_, finger_ ? 1.f : 0.f, seconds > 0 ? Time::RealDelta() / seconds : 1);
    if (useScale) joystickBase->Owner()->SetLocalScale(Lerp(1.f, scaleTouched, touchedness_));
    if (!useFade) return;
    const Ref<FadeGroup> group = GetComponent<FadeGroup>();
    (group ? group : Owner()->AddComponent<FadeGroup>())->alpha = Lerp(fadeUntouched, fadeTouched, touchedness_);
}

Routine ApexJoystick::Glide() {
    const Vec2 from = joystick->offset;
    // The knob covers `gravity` radii a second: at 10, a full deflection takes 0.1 s and a half
    // one 0.05 s. OnPointerUp starts this only for a knob off centre, which keeps the divisor
    // above 0.
    const float speed = gravity / GetDistance();
    for (float progress = 0; progress < 1; progress += speed * Time::Delta()) {
        MoveKnob(Lerp(from, Vec2(), progress));
        co_await NextFrame();
    }
    MoveKnob({});
}

void ApexJoystick::CountTap() {
    // With 0.5 s allowed, presses at 10.0 and 10.3 count as 2, while one at 10.9 starts again at
    // 1.
    tapCount_ = Time::Now() < tapDeadline_ ? tapCount_ + 1 : 1;
    tapDeadline_ = Time::Now() + tapCountDuration;
    if (tapCountOption == TapCountOption::Accumulate && tapCount_ >= targetTapCount) Start(AnnounceTaps());
}

Routine ApexJoystick::AnnounceTaps() {
    tapDeadline_ = 0;
    tapCountAchieved_ = true;
    // The flag is cleared even when the routine is destroyed while it waits.
    const ScopeExit reset([this] { tapCountAchieved_ = false; });
    co_await EndOfFrame();
}

}  // namespace gloam
