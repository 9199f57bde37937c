// Where the player's files go.
#pragma once

#include "platform/scene/app.h"

namespace gloam {

// For files that a player is meant to find and carry to another device.
inline std::string SharedStorageFolder() {
    return App::Options().dataFolder + "/shared";
}

}  // namespace gloam
