// Distances from the four edges of a rectangle. Authored as `8`, `[x, y]` or `[left, top, right, bottom]`.
#pragma once

#include "platform/common/vec.h"

namespace gloam {

struct Insets {
    float left = 0, top = 0, right = 0, bottom = 0;

    Vec2 Total() const { return {left + right, top + bottom}; }
};

}  // namespace gloam
