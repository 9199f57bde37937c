// An authored function of one variable. Content writes its keys: [[0, 0], [0.2, 1], [1, 0]].
#pragma once

#include <vector>

#include "platform/common/vec.h"

namespace gloam {

struct Curve {
    std::vector<Vec2> keys;  // (time, value), by rising time
    bool smooth = false;     // eases in and out of every key instead of joining them with lines

    // Holds the first and the last value beyond the keys; 0 without keys.
    float Evaluate(float time) const;
};

}  // namespace gloam
