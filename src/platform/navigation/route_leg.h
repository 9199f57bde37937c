// The next straight stretch of a way.
#pragma once

#include "platform/common/vec.h"

namespace gloam {

struct RouteLeg {
    Vec2 waypoint;
    bool isLast = true;         // the way ends at the waypoint
    bool atDestination = true;  // and that is the destination itself, not just the nearest that can be reached
};

}  // namespace gloam
