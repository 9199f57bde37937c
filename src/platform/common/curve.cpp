/*
 * Finds the keys on both sides of a time by binary search, which needs them sorted, and blends
 * their values.
 */
#include "platform/common/curve.h"

#include <algorithm>

namespace gloam {

float Curve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    // The first key strictly later than the time, so the span to the key before it is not zero
    // even where keys share a time.
    const auto next = std::ranges::upper_bound(keys, time, {}, &Vec2::x);
    if (next == keys.begin()) return keys.front().y;
    if (next == keys.end()) return keys.back().y;
    const Vec2 previous = *(next - 1);
    const float t = InverseLerp(previous.x, next->x, time);
    return smooth ? SmoothStep(previous.y, next->y, t) : Lerp(previous.y, next->y, t);
}

}  // namespace gloam
