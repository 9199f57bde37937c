// Controls that choose a number by dragging a handle along a track: the slider and the scroll bar.
#pragma once

#include "platform/widgets/control.h"

namespace gloam {

class Image;

class Slider : public Control {
public:
    enum class Direction { left_to_right, right_to_left, bottom_to_top, top_to_bottom };

    float value = 0;  // writing it raises nothing; SetValue does
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    Direction direction = Direction::left_to_right;
    Ref<Widget> handle;  // moves within its parent, the track
    Ref<Image> fill;
    Event<float> onChanged;

    float Value() const { return value; }
    void SetValue(float wanted);
    float Fraction() const;
    void SetFraction(float fraction);

    void OnLateFrame() override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnStep(const PointerEvent& event) override;

protected:
    // The share of the track that the handle covers.
    virtual float HandleShare() const { return 0; }

private:
    int Axis() const;
    bool Reversed() const;
    float Place() const;
    float TrackFractionAt(Vec2 screenPoint);
    void DragTo(Vec2 screenPoint);

    float grip_ = 0;  // where the handle was taken hold of, from its middle
};

// In a scroll view's upright bar 1 is the top and 0 the bottom.
class Scrollbar : public Slider {
public:
    float size = 0.2f;

protected:
    float HandleShare() const override;
};

}  // namespace gloam
