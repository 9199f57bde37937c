// The root of a tree of widgets. On the screen it covers the window and scales so that at least `reference` units
// fit; the world positions of its objects are then screen pixels. A canvas below another is laid out like any widget
// but drawn on its own, by its order and outside all clipping: that is how pop-ups get on top. It takes the scale of
// the canvas above it, unless it names a `reference` of its own: then it is sized to that, like a root, and shown as
// large as its anchors make it in its parent. That lets one screen keep its size in a squarer window while the rest
// of its tree does not. The layout then owns the object's scale, so nothing else may scale or animate it. One that is
// `fitted` is scaled instead so that its reference fits the place that its anchors give it: a map beside a column
// then shows whole, only smaller, where the window is squarer.
#pragma once

#include <optional>

#include "platform/render/listed.h"
#include "platform/render/renderer.h"
#include "platform/widgets/widget.h"

namespace gloam {

class Canvas : public Listed<Canvas> {
public:
    static constexpr Vec2 kReference{1920, 1080};  // of a root that names none

    int order = 0;  // higher is drawn later and is hit first
    std::optional<Vec2> reference;
    bool fitted = false;  // with a reference, below another canvas: fits it to its place rather than to the screen

    // Screen pixels to one unit.
    float ScaleFactor() const;
    // That of the canvas that sizes the object's units: the nearest at or above it that names a reference.
    static float ScaleAt(const SceneObject& object);
    // That of a canvas of this reference that lies below no other.
    static float ScaleFor(Vec2 reference);
    // Of the whole screen, in units.
    Vec2 Size() const;
    // The widget on the canvas's object, from which each layout and each look for what lies under the pointer starts.
    Widget& Box() const;
    // The enabled canvases in the order of drawing.
    static std::vector<Canvas*> InOrder();
    // Whether another canvas, on the screen or in the world, lies above the object. The answer is kept while the
    // objects above stay the same, in the same order, and have the same parts.
    bool IsNested() const;

    void OnEnable() override;

private:
    struct Above {
        std::uint64_t object = 0;  // the instance id
        std::uint32_t parts = 0;   // its parts revision
        bool operator==(const Above&) const = default;
    };

    friend class WidgetTree;
    mutable Ref<Widget> box_;
    float fittedScale_ = 0;  // that of a fitted canvas, once laid out
    mutable std::vector<Above> above_;
    mutable bool nested_ = false;
    mutable bool aboveKnown_ = false;
};

// The root of a tree of widgets that stands in the world and is drawn by the cameras, unlit: a name over a trader, a
// health bar. The object's scale says how large a unit is. It takes no pointer events.
class WorldCanvas : public Renderer {
public:
    bool upright = true;  // does not turn with its parent

    Rect Bounds() const override;
    void Draw(Batch& batch) override;
    void OnEnable() override;
    void OnLateFrame() override;
};

}  // namespace gloam
