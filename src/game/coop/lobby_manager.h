// The co-op lobby.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class LobbyManager : public Component {
public:
    static inline Ref<LobbyManager> Instance;

    // TODO(coop): the lobby, and the scenes that have no generated floor.
    static bool CheckStaticLocation(std::string_view /*sceneID*/) { return false; }
};

}  // namespace gloam
