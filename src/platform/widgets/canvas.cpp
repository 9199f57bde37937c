/*
 * Sizes and orders the trees of widgets, on the screen and in the world. A screen canvas derives
 * its scale from the window and the nearest reference above, while a WorldCanvas lays its tree out
 * and paints it whenever it is drawn. WidgetTree does the layout and painting for the latter.
 */
#include "platform/widgets/canvas.h"

#include "platform/render/screen.h"
#include "platform/render/smoothing.h"
#include "platform/widgets/anchors.h"
#include "platform/widgets/painter.h"
#include "platform/widgets/widget_tree.h"

namespace gloam {
namespace {

// Outlines and floating children reach beyond the widget.
constexpr float kWorldOverhang = 200;

}  // namespace

REFLECT(Canvas, Component) {
    FIELDS(order, reference, fitted);
}

REFLECT(WorldCanvas, Renderer) {
    FIELDS(upright);
    // After whatever turns the parent in its own late frame.
    type.Order(1000);
}

float Canvas::ScaleFactor() const {
    return ScaleAt(*Owner());
}

float Canvas::ScaleAt(const SceneObject& object) {
    for (const SceneObject* at = &object; at; at = at->Parent().Get()) {
        const Ref<Canvas> canvas = at->GetComponent<Canvas>();
        if (!canvas) continue;
        // A fitted scale goes before the reference it was worked out from. A canvas with neither
        // is passed over, and the search goes on upwards.
        if (canvas->fittedScale_ > 0) return canvas->fittedScale_;
        if (const std::optional<Vec2>& units = canvas->reference) return ScaleFor(*units);
    }
    return ScaleFor(kReference);
}

float Canvas::ScaleFor(Vec2 units) {
    const Vec2 pixels = Screen::Size().ToVec2();
    // The tighter axis decides, so the whole reference fits: 1920 by 1080 units in 1280 by 960
    // pixels give min(0.667, 0.889) = 0.667. The floor of one pixel keeps the scale above zero for
    // an empty window.
    return std::min(std::max(pixels.x, 1.f) / units.x, std::max(pixels.y, 1.f) / units.y);
}

Vec2 Canvas::Size() const {
    return Screen::Size().ToVec2() / ScaleFactor();
}

// Kept while it lives: a widget added later comes after it, so it stays the one that Widget::Of finds.
Widget& Canvas::Box() const {
    if (!box_) box_ = Widget::Of(Owner());
    return *box_;
}

std::vector<Canvas*> Canvas::InOrder() {
    std::vector<Canvas*> canvases = All();
    std::ranges::sort(canvases, {},
                      [](const Canvas* canvas) { return std::pair(canvas->order, canvas->InstanceId()); });
    return canvases;
}

bool Canvas::IsNested() const {
    std::size_t depth = 0;
    bool same = aboveKnown_;
    for (const SceneObject* at = Owner()->Parent().Get(); at && same; at = at->Parent().Get(), ++depth) {
        // Compares the parents with those remembered, nearest first. A chain that has grown fails
        // the bound here; one that has shrunk passes the loop and is caught by the length check
        // after it.
        same = depth < above_.size() && above_[depth] == Above{at->InstanceId(), at->PartsRevision()};
    }
    if (same && depth == above_.size()) return nested_;
    above_.clear();
    nested_ = false;
    for (const SceneObject* at = Owner()->Parent().Get(); at; at = at->Parent().Get()) {
        above_.push_back({at->InstanceId(), at->PartsRevision()});
        nested_ = nested_ || WidgetTree::IsCanvas(*at);
    }
    aboveKnown_ = true;
    return nested_;
}

void Canvas::OnEnable() {
    Listed::OnEnable();
    Box().UpdateLayout();
}

Rect WorldCanvas::Bounds() const {
    // The margin is added in the widget's own units, before the transform, so it scales with the
    // object.
    return ToWorld(LaidOutRect(*Widget::Of(Owner())).Expanded(kWorldOverhang));
}

void WorldCanvas::Draw(Batch& batch) {
    Widget& root = *Widget::Of(Owner());
    // Painting uses the sizes that this layout leaves behind.
    WidgetTree::LayOut(root);
    Painter painter(batch, Painter::kInWorld, Smoothing::World(*Owner()).origin - Position2D());
    WidgetTree::Paint(root, painter);
}

void WorldCanvas::OnEnable() {
    Renderer::OnEnable();
    WidgetTree::LayOut(*Widget::Of(Owner()));
}

void WorldCanvas::OnLateFrame() {
    // Writes the angle only if something has turned the object.
    if (upright && Owner()->Angle() != 0) Owner()->SetAngle(0);
}

}  // namespace gloam
