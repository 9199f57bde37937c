/*
 * Walks through the widgets below every root canvas and describes in words what does not fit, lies
 * off the screen or sticks out of its layout. Each root is laid out first, so the checks see
 * current rectangles. The geometric checks allow a small tolerance and leave out what a clipping
 * parent cuts off.
 */
#include "platform/widgets/overflow_report.h"

#include "platform/render/screen.h"
#include "platform/widgets/anchors.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/control.h"
#include "platform/widgets/label.h"
#include "platform/widgets/layout.h"

namespace gloam {
namespace {

constexpr float kHarmlessPixels = 2;

// What is scrolled or clipped is meant to reach beyond what shows of it.
bool IsClipped(const SceneObject& object) {
    // Starts at the parent: a widget's own clipping does not excuse its own position.
    for (Ref<SceneObject> above = object.Parent(); above; above = above->Parent()) {
        if (const Ref<Widget> widget = above->GetComponent<Widget>(); widget && widget->clip) return true;
    }
    return false;
}

bool IsOffScreen(Widget& widget) {
    const Rect screen = Rect::FromCorners({}, Screen::Size().ToVec2()).Expanded(kHarmlessPixels);
    const Rect place = widget.ScreenRect();
    // Both corners have to be inside, so a widget that is only partly off the screen counts too.
    return !IsClipped(*widget.Owner()) && (!screen.Contains(place.Min()) || !screen.Contains(place.Max()));
}

// A row or column that is too full pushes its last children out of itself.
bool SpillsFromLayout(Widget& widget) {
    const Ref<SceneObject> parent = widget.Owner()->Parent();
    if (widget.floating || !parent || !parent->GetComponent<Layout>() || Widget::Of(parent)->clip) return false;
    const Rect room = LaidOutRect(*Widget::Of(parent)).Expanded(kHarmlessPixels);
    Rect own = LaidOutRect(widget);
    // A canvas of its own scale is laid out in its own units.
    if (const Ref<Canvas> canvas = widget.GetComponent<Canvas>(); canvas && canvas->reference) {
        const float scale = widget.Owner()->LocalScale().x;
        own = {own.x * scale, own.y * scale, own.width * scale, own.height * scale};
    }
    // The offset is taken out again, so a widget moved away from its place by it is not reported.
    const Vec2 home = widget.Owner()->LocalPosition().XY() - widget.offset;
    // Margins count as part of the child, as they do in the layout's places. With the tolerance,
    // reaching 2 units out passes and 3 does not.
    return !room.Contains(home + own.Min() - Vec2{widget.margin.left, widget.margin.bottom}) ||
           !room.Contains(home + own.Max() + Vec2{widget.margin.right, widget.margin.top});
}

// One widget can add up to three lines. Position on the screen matters only for controls and for
// enabled labels that have text.
void Inspect(Widget& widget, std::vector<std::string>& report) {
    const std::string path = widget.Owner()->Path();
    const Ref<Label> label = widget.GetComponent<Label>();
    const bool hasText = label && label->Enabled() && !label->Text().empty();
    if (hasText && label->Overflows()) report.push_back(Format("{0}: \"{1}\" does not fit", path, label->Text()));
    if ((hasText || widget.GetComponent<Control>()) && IsOffScreen(widget))
        report.push_back(path + " is off the screen");
    if (SpillsFromLayout(widget)) report.push_back(path + " sticks out of its layout");
}

}  // namespace

std::vector<std::string> OverflowReport() {
    std::vector<std::string> report;
    for (Canvas* canvas : Canvas::InOrder()) {
        const Ref<Widget> root = Widget::Of(canvas->Owner());
        // A nested canvas is skipped here because the walk from its root reaches its widgets;
        // otherwise they would be reported twice.
        if (root->RootCanvas() != canvas) continue;
        root->UpdateLayout();
        for (const Ref<Widget>& widget : canvas->GetComponentsInChildren<Widget>()) Inspect(*widget, report);
    }
    return report;
}

}  // namespace gloam
