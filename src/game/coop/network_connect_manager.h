// Starts and ends co-op sessions.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class NetworkConnectManager {
public:
    // TODO(coop): count the session's connections.
    static int PlayersCount() { return 1; }
};

}  // namespace gloam
