// The simpler touch controls: four arrows, the area that is held to run, and a plain stick.
#pragma once

#include "platform/widgets/pointer.h"

namespace gloam {

class Image;
class Widget;

class MovementArrows : public Component {
public:
    enum Arrow { kUp, kRight, kDown, kLeft };

    static inline Ref<MovementArrows> Instance;

    // For the pointer events of each arrow.
    void Enter(int index) { touched_.at(index) = true; }
    void Exit(int index) { touched_.at(index) = false; }
    // Of length 1, or zero.
    Vec2 Direction();

    void OnCreate() override { Instance = this; }

private:
    std::array<bool, 4> touched_{};
};

class RightPanel : public Component, public PointerListener {
public:
    static inline Ref<RightPanel> Instance;

    bool isRunPressed() const { return runPressed_; }

    void OnCreate() override { Instance = this; }
    void OnEnable() override;
    void OnDisable() override { runPressed_ = false; }
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& /*event*/) override { runPressed_ = false; }

private:
    bool runPressed_ = false;
};

class VirtualJoystick : public Component, public PointerListener {
public:
    Ref<Image> joystickImage;
    Ref<Widget> axisObject, joystickObject;  // The plate and the knob on it.
    float joystickRange = 100;
    Vec2 InputDirection;
    bool touched = false;

    void ChangeRange(float share) { rangeMod_ = Clamp01(share); }

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

private:
    float rangeMod_ = 1;
};

// The area around a plain stick, which brings the stick to the finger.
class MoveVJ : public Component, public PointerListener {
public:
    Ref<VirtualJoystick> VJ;

    void OnFirstFrame() override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override { VJ->OnDrag(event); }
    void OnPointerUp(const PointerEvent& event) override;

private:
    Vec2 restingOffset_;
};

}  // namespace gloam
