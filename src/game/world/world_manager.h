// The world map, from which runs are started.
#pragma once

#include <array>

#include "game/core/locations.h"

namespace gloam {

// TODO(world): the screen.
class WorldManager {
public:
    static constexpr std::array AllAvailableLocations{Locations::catacombs, Locations::crypt, Locations::prison,
                                                      Locations::waterDung, Locations::tomb,  Locations::ruins,
                                                      Locations::dirtDung};
};

}  // namespace gloam
