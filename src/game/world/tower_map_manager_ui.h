// The tower's screen, with its queue of locations.
#pragma once

#include "game/core/locations.h"
#include "platform/scene/scene.h"

namespace gloam {

class TowerMapManagerUI {
public:
    // TODO(world): the queue, and the number of floors of each of its stages.
    static std::vector<Locations> GetSortedLocations(bool /*temp*/) { return {}; }
    static void SelectLocationSize() {}
};

}  // namespace gloam
