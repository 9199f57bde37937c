// The rectangle of an interface object: where it sits in its parent and how large it is, in canvas units with y up.
// Like all widgets it is steered by writing its fields; the canvas notices and lays out only what changed.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/scene/scene.h"
#include "platform/widgets/insets.h"

namespace gloam {

class Canvas;
class Control;
class FadeGroup;
class Graphic;
class Layout;
class Squarer;

// The point of the parent that a widget is pinned to, or the edge that it stretches along.
// clang-format off
enum class Anchor {
    center, top_left, top, top_right, left, right, bottom_left, bottom, bottom_right,
    fill, top_edge, bottom_edge, left_edge, right_edge, across, down,
    custom,  // anchorMin and anchorMax
};
// clang-format on

class Widget : public Component {
public:
    static constexpr float kFit = -1;  // as a width or height: as large as the content
    static constexpr float kNoLimit = 1e6f;
    static constexpr float kPivotAtAnchor = -1;

    Anchor anchor = Anchor::center;
    Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};  // fractions of the parent, for Anchor::custom
    Vec2 pivot{kPivotAtAnchor, kPivotAtAnchor};         // the fraction of itself that the object's position marks
    Vec2 offset{0, 0};                                  // the anchored position; inside a layout, a nudge
    float width = kFit, height = kFit;                  // not used along a stretched axis
    float minWidth = 0, minHeight = 0, maxWidth = kNoLimit, maxHeight = kNoLimit;
    Insets margin;          // kept free between it and its anchors, or its neighbours in a layout
    float grow = 0;         // its share of the spare room in a row or column
    float shrink = 0;       // its share of a shortage there, down to its least size, once what grows or fits gave way
    bool floating = false;  // placed by its anchors even inside a layout, and no part of its parent's content
    bool clip = false;      // hides whatever of its children lies outside it

    // The widget of an object, added if it has none yet.
    static Ref<Widget> Of(Ref<SceneObject> object);

    void SetAnchors(Vec2 min, Vec2 max);
    void SetSize(Vec2 size);
    Vec2 Pivot() const;

    // These bring the layout up to date first. Moving the object itself also works: it changes `offset`.
    Vec2 Size();
    Rect LocalRect();   // about its own pivot
    Rect ScreenRect();  // in pixels; in world units under a WorldCanvas
    bool Contains(Vec2 screenPoint);
    Vec2 FromScreen(Vec2 screenPoint);  // to its own units, about its pivot
    void UpdateLayout();

    // The size that the last layout gave it.
    Vec2 LaidOutSize() const { return size_; }

    Ref<Canvas> RootCanvas() const;

    // Under a new parent a widget keeps its offset, not its place on the screen.
    void OnParentChanged() override;

private:
    friend class WidgetTree;
    REFLECTED;

    // A component that the last survey found on the object. The pointer holds while the object's parts revision
    // stays what it was, as it does through a survey; the handle tells whoever comes later whether it is still there.
    template <class T>
    struct Found {
        T* part = nullptr;
        Ref<T> handle;
    };

    // What the last survey found on the object and below it. What the survey reads comes first.
    struct Parts {
        SceneObject* object = nullptr;  // the widget's own, which it keeps for its whole life
        uint32_t revision = 0;          // the object's parts revision that they were gathered at
        bool listens = false;
        std::vector<Ref<Widget>> children;
        std::vector<Found<Graphic>> graphics;
        Found<Layout> layout;
        Found<Squarer> squarer;
        Ref<Control> control;
        Ref<FadeGroup> group;
        Ref<Canvas> canvas;
    };

    // Each layout's survey reads and writes the parts and the first few of these, which lie close to the fields
    // above so that it takes few cache lines; the rest are for measuring and placing.
    Parts parts_;
    uint64_t fingerprint_ = 0;
    Vec2 surveyedOffset_{0, 0};
    Vec2 placedAt_{0, 0};  // the local position that the layout gave the object
    uint64_t catchSurveyedAt_ = 0;
    bool stale_ = true;
    bool moved_ = false;       // since its last place, and nothing else changed
    bool movedBelow_ = false;  // some widget inside it did so
    // Whether it or anything inside it may catch the pointer, as the survey found at that revision of catching.
    bool mayCatch_ = true;
    float wantedWidth_ = kFit, wantedHeight_ = kFit, heightMeasuredAt_ = kFit;
    Vec2 size_{0, 0};
    Vec2 placedOffset_{0, 0};
    Ref<SceneObject> placedIn_;
    Rect placedArea_;  // where the parent last placed it, and whether it could be moved by hand there
    bool placedMovable_ = false;
};

}  // namespace gloam
