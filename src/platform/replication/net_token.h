// A small record of the game's own that travels with a room, a request to join or an event.
#pragma once

#include <memory>

namespace gloam {

class NetReader;
class NetWriter;

// Each class is made known with Network::RegisterToken<T>() at every start, in the same order on every peer.
class NetToken {
public:
    virtual ~NetToken() = default;
    virtual void Write(NetWriter& packet) const = 0;
    virtual void Read(NetReader& packet) = 0;
};

using NetTokenPtr = std::shared_ptr<NetToken>;

}  // namespace gloam
