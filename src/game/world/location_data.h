// The floors of one location on which a kind of monster lives.
#pragma once

#include "game/core/locations.h"

namespace gloam {

struct LocationData {
    static constexpr int kEveryDeeperFloor = 99;

    Locations location = Locations::catacombs;
    int minFloor = 0;
    int maxFloor = 0;
};

}  // namespace gloam
