// Starts and ends co-op sessions.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class Character;

class NetworkConnectManager : public Component {
public:
    static inline Ref<NetworkConnectManager> Instance;

    // TODO(coop): the lobby's side of the account layer.
    void ShowProgressText(const std::string& /*text*/, bool /*showDisconnectButton*/) {}
    bool IsShowed() const { return false; }
    void Btn_ShowLobby() {}
    void ChangeNicknameSuccess() {}
    // TODO(coop): count the session's connections.
    static int PlayersCount() { return 1; }
    // TODO(coop): the hero of each entry of `playersInRoom`, empty for a player who has none yet.
    static std::vector<Ref<Character>> HeroesInRoom() { return {}; }
};

}  // namespace gloam
