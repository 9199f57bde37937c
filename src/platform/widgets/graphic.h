// The base of what a widget shows: an image or a label.
#pragma once

#include "platform/common/color.h"
#include "platform/widgets/widget.h"

namespace gloam {

class Painter;

class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};

    // Whether it catches the pointer; a control always does, and so does a listener with no graphic.
    bool HitTarget() const { return hitTarget_; }
    void SetHitTarget(bool catches);
    // Rises whenever a graphic starts or stops catching the pointer otherwise than the last layout saw it, and with
    // every change of what the layout found on a widget: hit-testing passes by the widgets that the last layout saw
    // catch nothing, as long as it stands.
    static uint64_t CatchRevision() { return catchRevision_; }
    static void ReviseCatching() { ++catchRevision_; }

    Ref<Widget> Box() const { return Widget::Of(Owner()); }

    // Changes whenever the size that it wants may have.
    virtual uint64_t Fingerprint() = 0;
    virtual float WantedWidth() = 0;
    virtual float WantedHeight(float width) = 0;
    virtual void Paint(Painter& painter, Rect box) = 0;

    void OnFieldsChanged() override;

private:
    friend class WidgetTree;
    REFLECTED;

    // What a layout last saw; hit-testing relies on it until the next one.
    bool SurveyHitTarget() { return surveyedHitTarget_ = hitTarget_; }

    static inline uint64_t catchRevision_ = 1;
    bool hitTarget_ = false;
    bool surveyedHitTarget_ = false;
};

}  // namespace gloam
