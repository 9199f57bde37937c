/*
 * Places the dividing line of a split screen where the camera's viewport ends. Each late frame it
 * reads the viewport width as a share of the display, hides the line at 1 or more, and otherwise
 * anchors it at that share. TopClearance then measures in pixels how far the line must start below
 * the top, and OnLateFrame converts that to layout units.
 */
#include "game/player/split_divider.h"

#include <algorithm>

#include "game/player/camera_controller.h"
#include "platform/widgets/image.h"
#include "platform/widgets/widget.h"

namespace gloam {
namespace {

constexpr float kGapUnderCounters = 10;  // in pixels

}  // namespace

REFLECT(SplitDivider, Component) {
    FIELDS(keepClearOf);
}

void SplitDivider::OnLateFrame() {
    const float share = CameraController::Instance ? CameraController::Instance->cam()->viewport.width : 1;
    const Ref<Image> line = GetComponent<Image>();
    line->SetEnabled(share < 1);
    const Ref<Widget> box = line->Box();
    box->SetAnchors({share, 0}, {share, 1});
    if (share >= 1) return;

    const Ref<Widget> parent = Widget::Of(Owner()->Parent());
    const Rect area = parent->ScreenRect();
    // A parent laid out 1080 high over 2160 pixels gives 0.5, so a clearance of 90 pixels becomes
    // a margin of 45. A height of zero gives 0 instead of a division by zero.
    const float unitsPerPixel = area.height > 0 ? parent->LaidOutSize().y / area.height : 0;
    const float top = TopClearance(area.x + share * area.width) * unitsPerPixel;
    if (box->margin.top != top) box->margin.top = top;
}

float SplitDivider::TopClearance(float lineX) const {
    const Ref<Widget> parent = Widget::Of(Owner()->Parent());
    const float displayTop = parent->ScreenRect().Max().y;
    const float halfWidth = Widget::Of(Owner())->ScreenRect().width / 2;
    float lowest = displayTop;
    for (const Ref<Widget>& widget : keepClearOf) {
        if (!widget || !widget->Owner()->ActiveInHierarchy()) continue;
        const Rect rect = widget->ScreenRect();
        // Two spans overlap when each starts before the other ends. As y grows upwards, rect.y is
        // the bottom edge.
        if (rect.x < lineX + halfWidth && lineX - halfWidth < rect.Max().x) lowest = std::min(lowest, rect.y);
    }
    // With the top at 1080 and the lowest edge at 1000 this gives 80 + 10 = 90; with nothing in
    // the way, no gap is added.
    return lowest < displayTop ? displayTop - lowest + kGapUnderCounters : 0;
}

}  // namespace gloam
