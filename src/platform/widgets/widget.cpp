/*
 * Describes the widget types to the reflection and answers where a widget lies, in its own units
 * and on the screen. The questions about its rectangle bring the layout up to date from the root
 * of the tree first, so they take account of fields written just before. An inactive object is not
 * laid out, and its answers rest on its fields and its last size.
 */
#include "platform/widgets/widget.h"

#include "platform/widgets/anchors.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/fade_group.h"
#include "platform/widgets/graphic.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/widget_tree.h"

namespace gloam {
namespace {

bool ReadShortInsets(Insets& insets, const Node& node) {
    if (node.IsMap() || node.IsNull()) return false;
    const std::vector<float> given = node.IsList() ? ReadAs<std::vector<float>>(node) : std::vector{node.AsFloat()};
    const std::size_t count = given.size();
    if (count != 1 && count != 2 && count != 4) node.Fail("expected one, two or four distances");
    // The remainder repeats a short list in the order of the fields: 4 and 8 become 4, 8, 4, 8,
    // and a single 5 goes to all sides.
    insets = {given[0], given[1 % count], given[2 % count], given[3 % count]};
    return true;
}

}  // namespace

REFLECT_ENUM(Anchor, center, top_left, top, top_right, left, right, bottom_left, bottom, bottom_right, fill, top_edge,
             bottom_edge, left_edge, right_edge, across, down, custom);

REFLECT(Insets) {
    FIELDS(left, top, right, bottom);
    type.Shorthand(&ReadShortInsets);
}

REFLECT(Widget, Component) {
    FIELDS(anchor, anchorMin, anchorMax, pivot, offset, width, height, minWidth, minHeight, maxWidth, maxHeight, margin,
           grow, shrink, floating, clip);
    // Copied with the object, or the copy of a placed widget would take itself for moved.
    FIELDS(placedAt_);
}

REFLECT(FadeGroup, Component) {
    FIELDS(alpha, interactable, blocksPointer);
    METHODS(Dismiss);
}

REFLECT(Graphic, Component) {
    FIELDS(color);
    type.AddField("hitTarget", &Self::hitTarget_);
}

void Graphic::SetHitTarget(bool catches) {
    hitTarget_ = catches;
    OnFieldsChanged();
}

// Written through the reflection, by an animation, a tween or by hand.
void Graphic::OnFieldsChanged() {
    // Compared with what the survey last saw, so a change of colour alone revises nothing.
    if (hitTarget_ != surveyedHitTarget_) ReviseCatching();
}

Ref<Widget> Widget::Of(Ref<SceneObject> object) {
    if (const Ref<Widget> widget = object->GetComponent<Widget>()) return widget;
    const Ref<Widget> added = object->AddComponent<Widget>();
    // An object that only groups others is as large as its parent, so that their anchors mean what they would there.
    if (!object->GetComponent<Graphic>() && !object->GetComponent<Layout>()) added->anchor = Anchor::fill;
    return added;
}

void Widget::SetAnchors(Vec2 min, Vec2 max) {
    anchor = Anchor::custom;
    anchorMin = min;
    anchorMax = max;
}

void Widget::SetSize(Vec2 size) {
    width = size.x;
    height = size.y;
}

Vec2 Widget::Pivot() const {
    // Only when both coordinates hold the marker does the pivot follow the anchors: custom ones
    // from (0, 1) to (1, 1) give (0.5, 1).
    return pivot == Vec2{kPivotAtAnchor, kPivotAtAnchor} ? AnchorArea(*this).Center() : pivot;
}

Vec2 Widget::Size() {
    UpdateLayout();
    if (Owner()->ActiveInHierarchy()) return size_;
    // Without a layout the written width and height count; a side that fits its content can only
    // use the last size known.
    return {width == kFit ? size_.x : width, height == kFit ? size_.y : height};
}

Rect Widget::LocalRect() {
    const Vec2 size = Size();
    // A pivot of (0.5, 1) on a size of 100 by 40 gives -50 to 50 across and -40 to 0 upwards.
    return Rect::FromCorners(-Pivot() * size, size - Pivot() * size);
}

Rect Widget::ScreenRect() {
    // Comes before World is read, since the layout it brings up to date may move the object.
    const Rect local = LocalRect();
    return BoundsOf(local, Owner()->World());
}

bool Widget::Contains(Vec2 screenPoint) {
    // Must come first, as it updates the layout that the rectangle is then taken from. Testing in
    // the widget's own units also allows for rotation and scale.
    const Vec2 local = FromScreen(screenPoint);
    return LaidOutRect(*this).Contains(local);
}

Vec2 Widget::FromScreen(Vec2 screenPoint) {
    UpdateLayout();
    return Owner()->World().Inverse().Point(screenPoint);
}

void Widget::UpdateLayout() {
    // Starts at the root, because a widget's place and size can depend on those above it.
    if (Owner()->ActiveInHierarchy()) WidgetTree::LayOut(WidgetTree::RootOf(*this));
}

Ref<Canvas> Widget::RootCanvas() const {
    return WidgetTree::RootOf(*this).GetComponent<Canvas>();
}

void Widget::OnParentChanged() {
    // Recording the present position as the placed one keeps the change of parent from passing for
    // a move by hand, which would alter the offset. Back under the parent that last placed it, the
    // old record still holds.
    if (Owner()->Parent() != placedIn_) placedAt_ = Owner()->LocalPosition().XY();
}

}  // namespace gloam
