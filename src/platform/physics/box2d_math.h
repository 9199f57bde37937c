// Our geometry in Box2D's types, and back.
#pragma once

#include <box2d/b2_collision.h>

#include "platform/physics/figure.h"

namespace gloam {

static_assert(Convex::kMaxPoints <= b2_maxPolygonVertices);

using HullPoints = std::array<b2Vec2, Convex::kMaxPoints>;

inline b2Vec2 ToBox2D(Vec2 vector) {
    return {vector.x, vector.y};
}
inline Vec2 FromBox2D(b2Vec2 vector) {
    return {vector.x, vector.y};
}
inline b2AABB ToBox2D(const Rect& area) {
    return {ToBox2D(area.Min()), ToBox2D(area.Max())};
}

inline HullPoints ToBox2D(const Convex& shape) {
    HullPoints points;
    for (int i = 0; i < shape.count; ++i) points[i] = ToBox2D(shape.points[i]);
    return points;
}

// Box2D aborts on numbers that are not finite.
inline bool IsFinite(Vec2 vector) {
    return std::isfinite(vector.x) && std::isfinite(vector.y);
}

}  // namespace gloam
