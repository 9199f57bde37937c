// What a co-op room tells the room list about itself. A request to join is one too, with only the password filled in.
#pragma once

#include <string>

#include "platform/replication/net_token.h"

namespace gloam {

class RoomProtocolToken : public NetToken {
public:
    std::string roomTitle;
    std::string password;  // In a room's token only a flag: "1" or empty.
    std::string hostNickname;
    int hostLvlBase = 0;
    int hostLvlCharacter = 0;
    int startFloor = 0;
    int maxPlayers = 0;
    int hostClassIndex = 0;
    int locationIndex = 0;  // a card of the world map
    bool gameWasStarted = false;
    std::string gameVersion;

    // The title, or else one made of the host's name; fit for a label.
    std::string ShownTitle() const;

    void Write(NetWriter& packet) const override;
    void Read(NetReader& packet) override;
};

}  // namespace gloam
