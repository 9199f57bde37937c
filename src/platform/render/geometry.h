// Rectangle arithmetic shared by the drawing code.
#pragma once

#include "platform/common/vec.h"

namespace gloam {

// Of no area when the two do not meet.
inline Rect Intersection(const Rect& a, const Rect& b) {
    const Vec2 min{std::max(a.x, b.x), std::max(a.y, b.y)};
    const Vec2 max{std::min(a.Max().x, b.Max().x), std::min(a.Max().y, b.Max().y)};
    return {min.x, min.y, std::max(max.x - min.x, 0.f), std::max(max.y - min.y, 0.f)};
}

// Between a point and its place in a rectangle, which runs 0..1 on both axes.
inline Vec2 PointIn(const Rect& area, Vec2 fraction) {
    return area.Min() + area.Size() * fraction;
}
inline Vec2 FractionOf(const Rect& area, Vec2 point) {
    return {area.width == 0 ? 0 : (point.x - area.x) / area.width,
            area.height == 0 ? 0 : (point.y - area.y) / area.height};
}

// The smallest rectangle around the points added.
class Extent {
public:
    void Add(Vec2 point) {
        min_ = {std::min(min_.x, point.x), std::min(min_.y, point.y)};
        max_ = {std::max(max_.x, point.x), std::max(max_.y, point.y)};
    }
    Rect ToRect() const { return min_.x <= max_.x ? Rect::FromCorners(min_, max_) : Rect{}; }

private:
    Vec2 min_{kInfinity, kInfinity};
    Vec2 max_{-kInfinity, -kInfinity};
};

}  // namespace gloam
