// The root of a tree of widgets. On the screen it covers the window and scales so that at least `reference` units
// fit; the world positions of its objects are then screen pixels. A canvas below another is laid out like any widget
// but drawn on its own, by its order and outside all clipping: that is how pop-ups get on top.
#pragma once

#include "platform/render/listed.h"
#include "platform/render/renderer.h"
#include "platform/widgets/widget.h"

namespace gloam {

class Canvas : public Listed<Canvas> {
public:
    int order = 0;  // higher is drawn later and is hit first
    Vec2 reference{1920, 1080};

    // Screen pixels to one unit.
    float ScaleFactor() const;
    // Of the whole screen, in units.
    Vec2 Size() const;
    // The enabled canvases in the order of drawing.
    static std::vector<Canvas*> InOrder();

    void OnEnable() override;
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
