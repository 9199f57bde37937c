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
    static constexpr std::array AllAvailableBosses{
        "floor_catacombsBoss",   "floor_prisonBoss",   "floor_waterDungBoss",    "_miniBoss_JACK",
        "_miniBoss_JACK_Hunter", "_miniBoss_DARK_WIZ", "_miniBoss_GIANT_SPIDER", "_miniBoss_BUTCHER"};

    // TODO(world): draw from the tower's queue.
    static Locations GetNextLocation() { return Locations::catacombs; }
};

}  // namespace gloam
