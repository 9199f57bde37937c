// A session as others see it: in the list of rooms, and after joining it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/common/bytes.h"
#include "platform/replication/net_token.h"

namespace gloam {

struct NetRoom {
    std::string id;
    NetTokenPtr token;
    int connections = 0;  // players in it, the host included; drops to 0 when a listed room vanishes
    int maxConnections = 0;
    std::string address;  // of its host
    uint16_t port = 0;
    Bytes publicKey;     // requests to join are encrypted for this key, and connections are sealed with keys from it
    std::string relay;   // "host:port" of the back-end's relay that serves it; empty when it has none
    bool local = false;  // found on the local network alone
    // A listed room that answers on the local network as well: where it answered there, which a guest also tries.
    std::string localAddress;
    uint16_t localPort = 0;

    // The token, or null if it is of another class.
    template <class Token>
    std::shared_ptr<Token> TokenAs() const {
        return std::dynamic_pointer_cast<Token>(token);
    }
};

// A room that is kept follows later news of it.
using NetRoomPtr = std::shared_ptr<NetRoom>;

}  // namespace gloam
