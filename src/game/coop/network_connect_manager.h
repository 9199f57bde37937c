// Starts and ends co-op sessions.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class Character;

class NetworkConnectManager {
public:
    // TODO(coop): count the session's connections.
    static int PlayersCount() { return 1; }
    // TODO(coop): the hero of each entry of `playersInRoom`, empty for a player who has none yet.
    static std::vector<Ref<Character>> HeroesInRoom() { return {}; }
};

}  // namespace gloam
