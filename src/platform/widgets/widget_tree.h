// The walks over a tree of widgets: laying it out, painting it, and finding what lies under a point.
//
// A layout first surveys the active widgets: what is on each object is gathered again only when its parts revision
// moved, and their fields are compared by fingerprints; only those that changed, and their ancestors, are measured and
// arranged again. One that only moved, by its offset or by hand, is put in its place again alone. Widths are settled
// before heights, since text wraps. The survey also notes which widgets catch the pointer, or hold one that does, so
// that finding what lies under a point passes by the rest until a picture starts or stops catching.
#pragma once

#include "platform/widgets/widget.h"

namespace gloam {

class Painter;

class WidgetTree {
public:
    // The outermost canvas above the widget, or the widget itself when there is none.
    static Widget& RootOf(const Widget& widget);
    // Whether the object holds a canvas, on the screen or in the world.
    static bool IsCanvas(const SceneObject& object);
    // The root is what RootOf gives: its own canvas, if it has one, is the outermost.
    static void LayOut(Widget& root);

    // Without the margins.
    static float WantedWidth(Widget& widget);
    static float WantedHeight(Widget& widget, float width);

    // These two leave out the canvases below the widget, which have their own turn.
    static void Paint(Widget& widget, Painter& painter);
    // Appends the topmost first.
    static void CollectHits(Widget& widget, Vec2 screenPoint, std::vector<Ref<SceneObject>>& hits);

private:
    static bool Survey(Widget& widget);
    static void GatherParts(Widget& widget);
    static uint64_t FingerprintOfFields(Widget& widget);
    static std::vector<Widget*> Content(const Widget& widget);
    static float ContentWidth(Widget& widget);
    static float ContentHeight(Widget& widget, float width);
    static float WidthAtAnchors(Widget& child, const Widget& parent, float parentWidth);
    static void Arrange(Widget& widget, Vec2 size);
    static void PlaceMoved(Widget& widget);
    static void ArrangeInLayout(Widget& widget, Rect area);
    static void PlaceAtAnchors(Widget& child, const Widget& parent, Rect area);
    static void Place(Widget& widget, Rect place, bool movable);
};

}  // namespace gloam
