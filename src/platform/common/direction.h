// A vector's direction where its length is known already: the walks and looks that measure a way and then follow it
// need not measure it twice.
#pragma once

#include "platform/common/vec.h"

namespace gloam {

// Shorter than this, a vector has no direction.
inline constexpr float kShortestDirection = 1e-5f;

// What `v.Normalized()` gives, for a `length` that is `v.Length()`.
constexpr Vec2 DirectionOf(Vec2 v, float length) {
    return length > kShortestDirection ? v / length : Vec2();
}

}  // namespace gloam
