// How far one light reaches in every direction before an outline stops it.
#pragma once

#include <array>
#include <span>

#include "platform/common/vec.h"

namespace gloam {

class ShadowMap {
public:
    static constexpr int kDirections = 512;  // Counter-clockwise from -x.

    // `open` is the reach where nothing is in the way.
    ShadowMap(Vec2 light, float open);

    // The light ends `penetration` beyond the edge.
    void AddEdge(Vec2 from, Vec2 to, float penetration);

    float Reach(int direction) const { return reach_[direction & (kDirections - 1)]; }
    static int DirectionOf(Vec2 offset);

private:
    Vec2 light_;
    std::array<float, kDirections> reach_{};
};

}  // namespace gloam
