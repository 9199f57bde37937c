/*
 * Lays out a tree of widgets, paints it and collects the widgets under a point. LayOut fits the
 * root canvas to the screen, then Survey climbs from the leaves, marking what changed as stale and
 * forgetting its measurements. Arrange goes back down, giving each stale or resized widget its
 * size and each child its place, and measures on demand through WantedWidth and WantedHeight.
 * Place ends in Arrange for the child, which carries the walk deeper. Paint and CollectHits read
 * the parts that the last survey gathered, so a layout has to come before them.
 */
#include "platform/widgets/widget_tree.h"

#include <ranges>

#include "platform/render/screen.h"
#include "platform/widgets/anchors.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/control.h"
#include "platform/widgets/fade_group.h"
#include "platform/widgets/fingerprint.h"
#include "platform/widgets/graphic.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/painter.h"
#include "platform/widgets/squarer.h"
#include "platform/widgets/work_counters.h"

namespace gloam {
namespace {

template <class T>
void TakeIfItIs(Component* component, Ref<T>& part) {
    if (T* match = dynamic_cast<T*>(component)) part = match;
}

// A widget that fits its content stops at its parent's edges, unless it floats or the parent scrolls it.
bool IsConfined(const Widget& child, const Widget& parent, float parentLength) {
    // A parent without length sets no limit, or the content would be squeezed to nothing.
    return !child.floating && !parent.clip && parentLength > 0;
}

// Where a length starts along one axis: between its anchors, or about a single one and clear of the margins.
float StartAlong(float anchorStart, float anchorLength, float length, float pivot, float before, float after) {
    // A single anchor at 200, a length of 100 and a pivot of 0.5 give 200 - 100 * 0.5 = 150, which
    // centres the box on the anchor. Between 0 and 400 with margins of 10 and 30, the same box
    // starts at 10 + 260 * 0.5 = 140.
    return anchorStart + before + (anchorLength - before - after - length) * pivot;
}

}  // namespace

// Climbs to the top without stopping at the first canvas, so the last one met wins. A nested
// canvas therefore leads to the same root as the widgets around it.
Widget& WidgetTree::RootOf(const Widget& widget) {
    Ref<SceneObject> root = widget.Owner();
    for (Ref<SceneObject> above = root; above; above = above->Parent()) {
        if (IsCanvas(*above)) root = above;
    }
    return *Widget::Of(root);
}

bool WidgetTree::IsCanvas(const SceneObject& object) {
    return object.GetComponent<Canvas>() || object.GetComponent<WorldCanvas>();
}

void WidgetTree::LayOut(Widget& root) {
    const Ref<SceneObject> object = root.Owner();
    const Ref<Canvas> canvas = root.GetComponent<Canvas>();
    const Vec2 screen = Screen::Size().ToVec2();
    // The root's own canvas is the outermost, so its scale needs no search for one above it.
    const float scale = canvas ? Canvas::ScaleFor(canvas->reference.value_or(Canvas::kReference)) : 1;
    if (canvas) {
        // The position of an object is that of its pivot: on a screen of 1920 by 1080, a pivot of
        // 0.5 in both directions puts the origin at 960, 540.
        const Vec2 origin = screen * root.Pivot();
        if (object->Position2D() != origin) object->SetPosition2D(origin);
        if (object->LocalScale().x != scale) object->SetLocalScale(scale);
    }
    // Nothing places the root, so its present position is noted as its place. Survey would
    // otherwise take a shift of the root for a change and mark it stale.
    root.placedAt_ = object->LocalPosition().XY();
    Survey(root);
    if (canvas) return Arrange(root, screen / scale);  // the canvas's Size(), without finding its root again
    const float width = WantedWidth(root);
    Arrange(root, {width, WantedHeight(root, width)});
}

// Once the parts are gathered at the object's revision, the survey reaches them by their pointers.
bool WidgetTree::Survey(Widget& widget) {
    ++WorkCounters::surveys;
    // Before the first gathering there is no pointer yet, and the owner is asked instead.
    const SceneObject& object = widget.parts_.object ? *widget.parts_.object : *widget.Owner();
    if (object.PartsRevision() != widget.parts_.revision) GatherParts(widget);
    // Comes before the fingerprint, so that the sizes it writes count in this survey and not only
    // in the next.
    if (Squarer* squarer = widget.parts_.squarer.part) squarer->Follow(widget);
    const uint64_t fingerprint = FingerprintOfFields(widget);
    bool changed = std::exchange(widget.fingerprint_, fingerprint) != fingerprint;
    const bool offsetChanged = std::exchange(widget.surveyedOffset_, widget.offset) != widget.offset;
    const bool moved = offsetChanged || object.LocalPosition().XY() != widget.placedAt_;
    // A widget that only moved keeps its size, and so does everything around it: it is put in its place once more,
    // and no more. One that has no place in its parent yet is arranged like any change.
    const bool placed = moved && widget.placedIn_ && widget.placedIn_ == object.Parent();
    changed |= moved && !placed;
    widget.moved_ = placed;
    widget.movedBelow_ = false;
    bool mayCatch = widget.parts_.control || widget.parts_.listens;
    for (const Widget::Found<Graphic>& graphic : widget.parts_.graphics) mayCatch |= graphic.part->SurveyHitTarget();
    // The call stands on the right of |= and is not short-circuited: every child is surveyed, even
    // when a change is already known.
    for (const Ref<Widget>& child : widget.parts_.children) {
        changed |= Survey(*child);
        widget.movedBelow_ |= child->moved_ || child->movedBelow_;
        mayCatch |= child->mayCatch_;
    }
    widget.mayCatch_ = mayCatch;
    // Read after the children, since gathering their parts revises the catching as well.
    widget.catchSurveyedAt_ = Graphic::CatchRevision();
    if (changed) {
        widget.stale_ = true;
        // In these two fields kFit means "not measured", which makes the next WantedWidth or
        // WantedHeight measure afresh.
        widget.wantedWidth_ = widget.heightMeasuredAt_ = Widget::kFit;
    }
    // Returns the lasting mark, not just this survey's finding: a widget still stale from an
    // earlier survey must also make its ancestors stale, or Arrange would stop above it.
    return widget.stale_;
}

// Keeps only enabled components and active children, so the walks need not check for them. Where
// an object holds several layouts, groups, controls or canvases, the last enabled one counts,
// while all enabled graphics are kept in order.
void WidgetTree::GatherParts(Widget& widget) {
    Widget::Parts parts;
    parts.object = widget.Owner().Get();
    for (const auto& component : parts.object->ComponentList()) {
        // One that was turned off still gives the widget its own sizes back.
        if (auto* squarer = dynamic_cast<Squarer*>(component.get())) parts.squarer = {squarer, squarer};
        if (!component->Enabled()) continue;
        if (auto* graphic = dynamic_cast<Graphic*>(component.get())) parts.graphics.push_back({graphic, graphic});
        if (auto* layout = dynamic_cast<Layout*>(component.get())) parts.layout = {layout, layout};
        TakeIfItIs(component.get(), parts.group);
        TakeIfItIs(component.get(), parts.control);
        TakeIfItIs(component.get(), parts.canvas);
        parts.listens |= dynamic_cast<PointerListener*>(component.get()) != nullptr;
    }
    for (const auto& child : parts.object->ChildList()) {
        if (child->ActiveSelf()) parts.children.push_back(Widget::Of(child.get()));
    }
    parts.revision = parts.object->PartsRevision();
    widget.parts_ = std::move(parts);
    // What earlier surveys noted about catching no longer holds once parts have changed.
    // CollectHits then stops passing by widgets on the strength of those notes until they are
    // surveyed again.
    Graphic::ReviseCatching();
}

// The offset is left out on purpose: Survey compares it separately, so that a mere move does not
// cause a new measurement. The parts' revision is in, so a component or child that came or went
// counts as a change.
uint64_t WidgetTree::FingerprintOfFields(Widget& widget) {
    Fingerprinter print;
    print.Add(widget.parts_.revision, widget.anchor, widget.anchorMin, widget.anchorMax, widget.pivot, widget.width,
              widget.height, widget.minWidth, widget.minHeight, widget.maxWidth, widget.maxHeight, widget.margin,
              widget.grow, widget.shrink, widget.floating, widget.clip);
    if (const Layout* layout = widget.parts_.layout.part) print.Add(layout->Fingerprint());
    for (const Widget::Found<Graphic>& graphic : widget.parts_.graphics) print.Add(graphic.part->Fingerprint());
    return print.Value();
}

// Floating children neither add to their parent's wanted size nor take a place in its layout;
// Arrange puts them at their anchors.
std::vector<Widget*> WidgetTree::Content(const Widget& widget) {
    std::vector<Widget*> content;
    for (const Ref<Widget>& child : widget.parts_.children) {
        if (!child->floating) content.push_back(child.Get());
    }
    return content;
}

float WidgetTree::WantedWidth(Widget& widget) {
    if (widget.wantedWidth_ == Widget::kFit) {
        const float width = widget.width == Widget::kFit ? ContentWidth(widget) : widget.width;
        widget.wantedWidth_ = Clamp(width, widget.minWidth, widget.maxWidth);
    }
    return widget.wantedWidth_;
}

// Remembers the height for one width only, the last one asked for. Asking for 200, then 300, then
// 200 again measures three times, unless the height is fixed.
float WidgetTree::WantedHeight(Widget& widget, float width) {
    if (widget.heightMeasuredAt_ != width) {
        const float height = widget.height == Widget::kFit ? ContentHeight(widget, width) : widget.height;
        widget.wantedHeight_ = Clamp(height, widget.minHeight, widget.maxHeight);
        widget.heightMeasuredAt_ = width;
    }
    return widget.wantedHeight_;
}

// The widest of the graphics and the content decides. A graphic of 120 beside a child of 100 with
// margins of 15 on both sides gives 130. A layout measures its items together, and its padding is
// added here.
float WidgetTree::ContentWidth(Widget& widget) {
    float width = 0;
    for (const auto& [_, graphic] : widget.parts_.graphics) width = std::max(width, graphic->WantedWidth());
    if (const Ref<Layout> layout = widget.parts_.layout.handle) {
        return std::max(width, layout->WantedWidth(Content(widget)) + layout->padding.Total().x);
    }
    for (Widget* child : Content(widget)) width = std::max(width, WantedWidth(*child) + child->margin.Total().x);
    return width;
}

float WidgetTree::ContentHeight(Widget& widget, float width) {
    float height = 0;
    for (const auto& [_, graphic] : widget.parts_.graphics) {
        height = std::max(height, graphic->WantedHeight(width));
    }
    if (const Ref<Layout> layout = widget.parts_.layout.handle) {
        // The padding comes off the width before the items are measured, since a narrower text may
        // wrap into more lines, and its own height is added afterwards.
        const Vec2 padding = layout->padding.Total();
        return std::max(height, layout->WantedHeight(Content(widget), width - padding.x) + padding.y);
    }
    for (Widget* child : Content(widget)) {
        // Uses the same width that PlaceAtAnchors will give the child, so that the height measured
        // here suits the one it is arranged at.
        const float childHeight = WantedHeight(*child, WidthAtAnchors(*child, widget, width));
        height = std::max(height, childHeight + child->margin.Total().y);
    }
    return height;
}

// In a parent of 400, anchors at 0.25 and 0.75 with margins of 20 in total give 400 * 0.5 - 20 =
// 180, at most maxWidth. With a single anchor the child takes its wanted width; if it fits its
// content and is confined, a wanted 500 is cut to 400 - 20 = 380.
float WidgetTree::WidthAtAnchors(Widget& child, const Widget& parent, float parentWidth) {
    const float stretch = AnchorArea(child).width;
    const float room = std::max(0.f, parentWidth * (stretch > 0 ? stretch : 1) - child.margin.Total().x);
    if (stretch > 0) return std::min(room, child.maxWidth);
    const bool confined = child.width == Widget::kFit && IsConfined(child, parent, parentWidth);
    return confined ? std::min(WantedWidth(child), room) : WantedWidth(child);
}

void WidgetTree::Arrange(Widget& widget, Vec2 size) {
    // An unchanged widget of the same size needs no new arrangement, but something below it may
    // still have moved.
    if (!widget.stale_ && widget.size_ == size) return PlaceMoved(widget);
    // Every child is placed anew below, the moved ones included, so PlaceMoved has nothing left to
    // do here.
    widget.movedBelow_ = false;
    ++WorkCounters::arrangements;
    widget.stale_ = false;
    widget.size_ = size;
    const Rect area = LaidOutRect(widget);
    if (widget.parts_.layout.handle) ArrangeInLayout(widget, area);
    for (const Ref<Widget>& child : widget.parts_.children) {
        if (!widget.parts_.layout.handle || child->floating) PlaceAtAnchors(*child, widget, area);
    }
}

// Puts the widgets below that only moved in their places again, each where its parent last placed it.
void WidgetTree::PlaceMoved(Widget& widget) {
    if (!std::exchange(widget.movedBelow_, false)) return;
    for (const Ref<Widget>& child : widget.parts_.children) {
        // Place goes on into Arrange, which for an unchanged child comes back to PlaceMoved, so
        // moved widgets further down are reached on both branches.
        if (child->moved_) {
            Place(*child, child->placedArea_, child->placedMovable_);
        } else {
            PlaceMoved(*child);
        }
    }
}

void WidgetTree::ArrangeInLayout(Widget& widget, Rect area) {
    const Layout& layout = *widget.parts_.layout.handle;
    const std::vector<Widget*> items = Content(widget);
    // Expects one place for each item, in the same order; the loop below pairs them by index.
    const std::vector<Rect> places = layout.Places(items, area.Size() - layout.padding.Total());
    const Vec2 topLeft{area.x + layout.padding.left, area.Max().y - layout.padding.top};
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Insets& margin = items[i]->margin;
        const Rect& place = places[i];
        // Places count downward from the top left, while widgets count upward, so the lower edge
        // comes from the place's far end. With topLeft.y at 90, a place from 20 to 50 and margins
        // of 5, the box starts at 90 - 50 + 5 = 45 and is 20 high.
        const Rect inner{topLeft.x + place.x + margin.left, topLeft.y - place.Max().y + margin.bottom,
                         std::max(0.f, place.width - margin.Total().x), std::max(0.f, place.height - margin.Total().y)};
        // Not movable: an item moved by hand goes back to where its layout puts it.
        Place(*items[i], inner, false);
    }
}

void WidgetTree::PlaceAtAnchors(Widget& child, const Widget& parent, Rect area) {
    const Rect fractions = AnchorArea(child);
    const Rect anchors =
        Rect::FromCorners(area.Min() + fractions.Min() * area.Size(), area.Min() + fractions.Max() * area.Size());
    const Insets& margin = child.margin;
    const float width = WidthAtAnchors(child, parent, area.width);
    float height = std::min(anchors.height - margin.Total().y, child.maxHeight);
    // Without a vertical stretch the child's own height counts. In an area of 300 with margins of
    // 20 in total, a confined content of 350 is cut to 280, while a fixed height of 350 stays.
    if (fractions.height <= 0) {
        const bool confined = child.height == Widget::kFit && IsConfined(child, parent, area.height);
        height = std::min(WantedHeight(child, width), confined ? area.height - margin.Total().y : Widget::kNoLimit);
    }
    height = std::max(0.f, height);
    const Vec2 pivot = child.Pivot();
    Place(child,
          {StartAlong(anchors.x, anchors.width, width, pivot.x, margin.left, margin.right),
           StartAlong(anchors.y, anchors.height, height, pivot.y, margin.bottom, margin.top), width, height},
          true);
}

// If the object was moved by hand since its last layout, it stays there and its offset follows.
void WidgetTree::Place(Widget& widget, Rect place, bool movable) {
    SceneObject& object = *widget.Owner();
    const Vec2 home = place.Min() + widget.Pivot() * place.Size();
    const Vec3 current = object.LocalPosition();
    // An offset written since the last placement wins over a move by hand. Before the first
    // placement there is none to compare it with.
    const bool offsetWritten = widget.placedIn_ && widget.offset != widget.placedOffset_;
    if (movable && current.XY() != widget.placedAt_ && !offsetWritten) {
        // With a home at 100, 50 and the object dragged to 130, 50, the offset becomes 30, 0. The
        // surveyed offset follows at once, or the next survey would take this for another move.
        widget.offset = current.XY() - home;
        widget.surveyedOffset_ = widget.offset;
    }
    widget.placedAt_ = home + widget.offset;
    widget.placedOffset_ = widget.offset;
    widget.placedIn_ = object.Parent();
    widget.placedArea_ = place;
    widget.placedMovable_ = movable;
    widget.moved_ = false;
    if (current.XY() != widget.placedAt_) object.SetLocalPosition({widget.placedAt_, current.z});
    // A canvas of its own scale covers its place in the parent's units, and is laid out in its own.
    const Ref<Canvas> canvas = widget.parts_.canvas;
    if (!canvas || !canvas->reference || !object.Parent()) return Arrange(widget, place.Size());
    const Vec2 units = *canvas->reference;
    // The smaller ratio lets the whole reference fit. A place of 960 by 540 for a reference of
    // 1920 by 1080 gives 0.5.
    const float fits = std::min(place.width / units.x, place.height / units.y);
    if (canvas->fitted && fits > 0) canvas->fittedScale_ = fits * Canvas::ScaleAt(*object.Parent());
    // The local scale multiplies the parent's, so only the ratio between the two is set. At a
    // ratio of 0.5, a place of 960 by 540 is arranged as 1920 by 1080.
    const float ratio = canvas->ScaleFactor() / Canvas::ScaleAt(*object.Parent());
    if (object.LocalScale().x != ratio) object.SetLocalScale(ratio);
    Arrange(widget, place.Size() / ratio);
}

void WidgetTree::Paint(Widget& widget, Painter& painter) {
    const Widget::Parts& parts = widget.parts_;
    const Painter::Scope scope(painter);
    if (parts.group) painter.Fade(parts.group->alpha);
    if (painter.IsInvisible()) return;
    if (parts.control) parts.control->Shade(painter);

    const Rect box = LaidOutRect(widget);
    // When this fails only the widget's own pictures are left out; its children may lie elsewhere
    // and are still painted.
    if (painter.MoveTo(widget.Owner()->World(), box)) {
        for (const auto& [_, graphic] : parts.graphics) graphic->Paint(painter, box);
    }
    {
        // Ends before PaintOver, so that the widget's clipping holds for its children but not for
        // what its control paints over them.
        const Painter::Scope clipped(painter);
        if (widget.clip) painter.Clip(box);
        for (const Ref<Widget>& child : parts.children) {
            if (!child->parts_.canvas) Paint(*child, painter);
        }
    }
    // The children have moved the painter to their own boxes, so it must be moved back first.
    if (parts.control && painter.MoveTo(widget.Owner()->World(), box)) parts.control->PaintOver(painter, box);
}

void WidgetTree::CollectHits(Widget& widget, Vec2 screenPoint, std::vector<Ref<SceneObject>>& hits) {
    // A note that nothing here catches holds only at the revision it was made at; otherwise the
    // walk goes down and looks.
    if (!widget.mayCatch_ && widget.catchSurveyedAt_ == Graphic::CatchRevision()) return;
    const Widget::Parts& parts = widget.parts_;
    // A group that does not block the pointer takes everything below it out of the search too.
    if (!widget.Owner()->ActiveInHierarchy() || (parts.group && !parts.group->blocksPointer)) return;
    const auto catches = [](const Widget::Found<Graphic>& found) { return found.handle && found.handle->HitTarget(); };
    // A listener without a picture is all area; with one, a control still is, and any other leaves it to the picture.
    const bool wholeArea = parts.control || (parts.listens && !widget.GetComponent<Graphic>());
    const bool catching = wholeArea || std::ranges::any_of(parts.graphics, catches);
    // Most widgets neither catch nor clip, and need not know where the point lies on them.
    bool inside = false;
    if (catching || widget.clip) {
        const Affine& world = widget.Owner()->World();
        // A world matrix squashed to a line or a point has no inverse, and no area that could be
        // hit.
        const bool collapsed = Cross(world.xAxis, world.yAxis) == 0;
        inside = !collapsed && LaidOutRect(widget).Contains(world.Inverse().Point(screenPoint));
    }
    if (widget.clip && !inside) return;
    // Later children are painted over earlier ones, so they are asked first, and the widget itself
    // is added after all of them. A child may have gone since the survey, hence the check.
    for (const Ref<Widget>& child : parts.children | std::views::reverse) {
        if (child && !child->parts_.canvas) CollectHits(*child, screenPoint, hits);
    }
    if (inside && catching) hits.push_back(widget.Owner());
}

}  // namespace gloam
