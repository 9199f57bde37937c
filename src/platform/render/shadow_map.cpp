/*
 * Keeps one distance for each of 512 directions around a light. All start at the open reach and
 * AddEdge() can only shorten them, so edges may come in any order.
 */
#include "platform/render/shadow_map.h"

#include <algorithm>
#include <cmath>

namespace gloam {
namespace {

constexpr float kStep = 2 * kPi / ShadowMap::kDirections;

const std::array<Vec2, ShadowMap::kDirections> kRays = [] {
    std::array<Vec2, ShadowMap::kDirections> rays;
    for (int i = 0; i < ShadowMap::kDirections; ++i) {
        // The half step puts each ray in the middle of the sector that DirectionOf() assigns to
        // it.
        const float angle = (static_cast<float>(i) + 0.5f) * kStep - kPi;
        rays[i] = {std::cos(angle), std::sin(angle)};
    }
    return rays;
}();

float Steps(Vec2 offset) {
    return (std::atan2(offset.y, offset.x) + kPi) / kStep;
}

// Two edges that share a corner agree on this ray, so no light slips between them.
int FirstRayAfter(Vec2 offset) {
    // Ray 10 lies at 10.5 steps, so an offset at 10.2 gives 10 and one at 10.6 gives 11.
    return static_cast<int>(std::ceil(Steps(offset) - 0.5f));
}

}  // namespace

ShadowMap::ShadowMap(Vec2 light, float open) : light_(light) {
    reach_.fill(open);
}

int ShadowMap::DirectionOf(Vec2 offset) {
    // An angle of exactly pi gives 512, which the mask turns into 0.
    return static_cast<int>(Steps(offset)) & (kDirections - 1);
}

void ShadowMap::AddEdge(Vec2 from, Vec2 to, float penetration) {
    Vec2 a = from - light_;
    Vec2 b = to - light_;
    // Now a to b runs counter-clockwise, whichever way the edge was given.
    if (Cross(a, b) < 0) std::swap(a, b);
    const float area = Cross(a, b);
    // Drops an edge in line with the light, and NaN too.
    if (!(area > 0)) return;

    const int first = FirstRayAfter(a);
    // The mask carries the count across -x: from 510 to 3 it gives 5, the rays 510, 511, 0, 1 and
    // 2.
    const int count = (FirstRayAfter(b) - first) & (kDirections - 1);
    for (int i = first; i < first + count; ++i) {
        const int direction = i & (kDirections - 1);
        // The rays have length 1, so area / slant is the distance along the ray to the edge's
        // line.
        const float slant = Cross(kRays[direction], b - a);
        if (slant > 0) reach_[direction] = std::min(reach_[direction], area / slant + penetration);
    }
}

}  // namespace gloam
