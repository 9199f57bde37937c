// What each kind of anchor means, as fractions of the parent.
#pragma once

#include <array>

#include "platform/widgets/widget.h"

namespace gloam {

inline Rect AnchorArea(const Widget& widget) {
    constexpr std::array<Rect, static_cast<int>(Anchor::custom)> kAreas{{
        {0.5f, 0.5f, 0, 0},  // center
        {0, 1, 0, 0},        // top_left
        {0.5f, 1, 0, 0},     // top
        {1, 1, 0, 0},        // top_right
        {0, 0.5f, 0, 0},     // left
        {1, 0.5f, 0, 0},     // right
        {0, 0, 0, 0},        // bottom_left
        {0.5f, 0, 0, 0},     // bottom
        {1, 0, 0, 0},        // bottom_right
        {0, 0, 1, 1},        // fill
        {0, 1, 1, 0},        // top_edge
        {0, 0, 1, 0},        // bottom_edge
        {0, 0, 0, 1},        // left_edge
        {1, 0, 0, 1},        // right_edge
        {0, 0.5f, 1, 0},     // across
        {0.5f, 0, 0, 1},     // down
    }};
    if (widget.anchor == Anchor::custom) return Rect::FromCorners(widget.anchorMin, widget.anchorMax);
    return kAreas[static_cast<int>(widget.anchor)];
}

// The upright rectangle around a transformed one.
inline Rect BoundsOf(const Rect& area, const Affine& transform) {
    const Vec2 x = transform.xAxis * area.width, y = transform.yAxis * area.height;
    return Rect::FromCenter(transform.Point(area.Center()),
                            {std::abs(x.x) + std::abs(y.x), std::abs(x.y) + std::abs(y.y)});
}

// The widget's rectangle about its pivot, as of the last layout.
inline Rect LaidOutRect(const Widget& widget) {
    const Vec2 corner = -widget.Pivot() * widget.LaidOutSize();
    return Rect::FromCorners(corner, corner + widget.LaidOutSize());
}

}  // namespace gloam
