// The base of what a widget shows: an image or a label.
#pragma once

#include "platform/common/color.h"
#include "platform/widgets/widget.h"

namespace gloam {

class Painter;

class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};
    bool hitTarget = false;  // catches the pointer; a control always does, and so does a listener with no graphic

    Ref<Widget> Box() const { return Widget::Of(Owner()); }

    // Changes whenever the size that it wants may have.
    virtual uint64_t Fingerprint() = 0;
    virtual float WantedWidth() = 0;
    virtual float WantedHeight(float width) = 0;
    virtual void Paint(Painter& painter, Rect box) = 0;
};

}  // namespace gloam
