/*
 * Exchanges a widget's sizes with the alternatives kept here whenever the window's shape crosses
 * the line, so that the next exchange restores them.
 */
#include "platform/widgets/squarer.h"

#include "platform/render/screen.h"

namespace gloam {
namespace {

template <class T>
void Swap(std::optional<T>& other, T& own) {
    if (other) std::swap(*other, own);
}

}  // namespace

REFLECT(Squarer, Component) {
    FIELDS(below, width, height, minWidth, maxWidth, margin, offset);
    // Copied with the object, whose widget may hold the other sizes.
    FIELDS(swapped_);
}

bool Squarer::Applies() const {
    const Vec2 picture = Screen::Size().ToVec2();
    // Multiplied out to avoid dividing by the height: at 1.7 a 1600 by 1000 window applies, as
    // 1600 < 1700.
    return picture.y > 0 && picture.x < below * picture.y;
}

void Squarer::Follow(Widget& widget) {
    if ((Enabled() && Applies()) == swapped_) return;
    swapped_ = !swapped_;
    Swap(width, widget.width);
    Swap(height, widget.height);
    Swap(minWidth, widget.minWidth);
    Swap(maxWidth, widget.maxWidth);
    Swap(margin, widget.margin);
    Swap(offset, widget.offset);
}

}  // namespace gloam
