// The on-screen movement stick. Its own widget is the area that takes touches, and must lie in a parent that covers
// the canvas. Sizes and places are worked out from the canvas, so they follow every change of resolution.
#pragma once

#include "platform/widgets/pointer.h"

namespace gloam {

class Canvas;
class Image;
class Widget;

class ApexJoystick : public Component, public PointerListener {
public:
    enum class ScalingAxis { Width, Height };
    enum class Anchor { Left, Right };
    enum class Axis { Both, X, Y };
    enum class Boundary { Circular, Square };
    enum class TapCountOption { NoCount, Accumulate, TouchRelease };
    enum class TensionType { Directional, Free };

    std::string joystickName;
    Ref<Widget> joystickBase;
    Ref<Widget> joystick;  // The knob, a child of the base.

    // Size and place. Sizes are in tenths, places and the custom area in percent.
    ScalingAxis scalingAxis = ScalingAxis::Height;
    Anchor anchor = Anchor::Left;
    float joystickSize = 2.5f;    // Of the canvas.
    float radiusModifier = 4.2f;  // The knob's travel, of the base.
    float positionHorizontal = 5, positionVertical = 20;
    float activationRange = 1;  // The touch area, in sizes of the base.
    bool customActivationRange = false;
    float activationWidth = 50, activationHeight = 75;
    float activationPositionHorizontal = 0, activationPositionVertical = 0;

    // Handling
    bool dynamicPositioning = false;  // The base jumps to where a touch begins.
    bool disableVisuals = false;      // Likewise, for a stick that is not drawn.
    bool extendRadius = false;        // The base is dragged along by a finger that goes too far.
    bool stickRun = false;            // Pushing well past the rim means running.
    float gravity = 60;               // How fast the knob glides home; at 0 or from 60 up it snaps.
    float deadZone = 0;
    Axis axis = Axis::Both;
    Boundary boundary = Boundary::Circular;
    TapCountOption tapCountOption = TapCountOption::NoCount;
    float tapCountDuration = 0.5f;
    int targetTapCount = 2;

    // Looks
    bool inputTransition = false;
    float transitionUntouchedDuration = 0.1f, transitionTouchedDuration = 0.1f;
    bool useFade = false, useScale = false;
    float fadeUntouched = 1, fadeTouched = 0.5f, scaleTouched = 0.9f;
    bool showHighlight = false;
    Color highlightColor;
    Ref<Image> highlightBase, highlightJoystick;
    bool showTension = false;
    Color tensionColorNone, tensionColorFull;
    TensionType tensionType = TensionType::Directional;
    float rotationOffset = 0, tensionDeadZone = 0;
    std::vector<Ref<Image>> TensionAccents;  // Up, left, down, right; or one that turns freely.

    Event<> OnPointerDownCallback, OnPointerUpCallback, OnDragCallback, OnUpdatePositioning;

    bool run = false;
    bool settingsMod = false;  // The controls are being arranged.

    // Empty when there is no live stick of that name.
    static Ref<ApexJoystick> GetApexJoystick(const std::string& name);

    float GetHorizontalAxis() const { return value_.x; }
    float GetVerticalAxis() const { return value_.y; }
    float GetHorizontalAxisRaw() const { return Raw(value_.x); }
    float GetVerticalAxisRaw() const { return Raw(value_.y); }
    // The knob's distance from the centre, in radii.
    float GetDistance() const;
    bool GetJoystickState() const { return finger_.has_value(); }
    // True for one frame.
    bool GetTapCount() const { return tapCountAchieved_; }
    // The knob's travel in pixels.
    float Radius() const;
    Vec2 Center() const;

    void UpdatePositioning();
    void UpdateJoystickPositioning();
    void ResetJoystick();
    void DisableJoystick() { Owner()->SetActive(false); }
    void EnableJoystick() { Owner()->SetActive(true); }
    bool InputInRange(Vec2 point) const;
    void ProcessInput(Vec2 point);

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDisable() override { ResetJoystick(); }
    void OnAppFocus(bool focused) override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void Validate() const override;

private:
    float Raw(float value) const { return std::abs(value) > deadZone ? Sign(value) : 0; }
    float BaseSide() const;
    Vec2 PlaceIn(Vec2 size, Vec2 percent) const;
    void MoveKnob(Vec2 offset);
    void ShowTension();
    void BlendLook();
    void CountTap();
    Routine Glide();
    Routine AnnounceTaps();

    Ref<Canvas> canvas_;
    Vec2 laidOutFor_;  // The canvas's size.
    Vec2 areaCorner_, defaultPos_;
    std::optional<int> finger_;
    Vec2 value_;
    float touchedness_ = 0;  // Between the untouched look and the touched one.
    float tapDeadline_ = 0;
    int tapCount_ = 0;
    bool tapCountAchieved_ = false;
    RoutineHandle glide_;
};

}  // namespace gloam
