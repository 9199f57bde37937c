// Other sizes for the widget on its object in a window squarer than `below`, its width to its height. A column that
// a wide window lays beside the rest can then narrow together with a panel that must stay where it is, or a title
// move clear of what lies under it there, where no layout could make them follow one another. The layout swaps the
// given fields in as the window's shape crosses the line, and back again; those left out keep the widget's own.
#pragma once

#include <optional>

#include "platform/widgets/widget.h"

namespace gloam {

class Squarer : public Component {
public:
    float below = 1.7f;
    std::optional<float> width, height, minWidth, maxWidth;
    std::optional<Insets> margin;
    std::optional<Vec2> offset;

    // Whether the window's shape asks for the other sizes.
    bool Applies() const;
    // Gives the widget the sizes for the window as it now is.
    void Follow(Widget& widget);

private:
    REFLECTED;
    bool swapped_ = false;  // the widget holds the other sizes, and these fields its own
};

}  // namespace gloam
