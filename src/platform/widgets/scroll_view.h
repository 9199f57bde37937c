// A window onto a larger child, moved by dragging, the wheel, its bars, or the selection going out of sight.
#pragma once

#include "platform/widgets/pointer.h"
#include "platform/widgets/widget.h"

namespace gloam {

class Scrollbar;

class ScrollView : public Component, public PointerListener {
public:
    Ref<Widget> content;  // its parent is the viewport; an `offset` of zero is the unscrolled place
    bool horizontal = false, vertical = true;
    Ref<Scrollbar> horizontalBar, verticalBar;
    bool hideIdleBars = true;  // deactivates a bar while there is nothing to scroll
    bool followSelection = true;
    float wheelStep = 90;

    Ref<Widget> Box() const { return Widget::Of(Owner()); }
    // 0..1 on each axis, where (0, 1) shows the top left.
    Vec2 Fraction();
    void SetFraction(Vec2 fraction);
    // Glides until the widget is in sight.
    void Reveal(Ref<Widget> widget);
    // Glides the content to an offset.
    void GlideTo(Vec2 offset, float seconds);
    void Stop();

    void OnCreate() override;
    void OnLateFrame() override;
    void OnDisable() override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnScroll(const PointerEvent& event) override;

private:
    Ref<Widget> Viewport();
    Rect OffsetRange();
    Vec2 FractionIn(Rect range) const;
    Vec2 Allowed(Vec2 movement) const;
    void Coast();
    void FollowSelection();
    void ShowOnBars(Rect range);

    Vec2 velocity_{0, 0};
    Vec2 dragged_{0, 0};
    bool dragging_ = false;
    Vec2 glideFrom_{0, 0}, glideTo_{0, 0};
    float glideSeconds_ = 0, glided_ = 0;
    Ref<SceneObject> followed_;
};

}  // namespace gloam
