// A node of the graph along which the giant spider roams her lair.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class Waypoints : public Component {
public:
    std::vector<Ref<Waypoints>> neighbours;

    // Empty without neighbours.
    Ref<Waypoints> GetNextWaypoint() const;
};

}  // namespace gloam
