// What a co-op room tells the room list about itself.
#pragma once

#include "platform/replication/net_token.h"

namespace gloam {

// TODO(coop): the other fields, and the encoding.
class RoomProtocolToken : public NetToken {
public:
    int startFloor = 1;
    bool gameWasStarted = false;

    void Write(NetWriter& /*packet*/) const override {}
    void Read(NetReader& /*packet*/) override {}
};

}  // namespace gloam
