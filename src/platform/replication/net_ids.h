// The names by which the peers of a session know each other and their entities.
#pragma once

#include <compare>
#include <cstdint>

namespace gloam {

// One process in a session. The host numbers its clients and never uses a number twice.
enum class NetPeer : uint32_t { none = 0, host = 1 };

// One entity. Its owner never changes, so the id says who may write to it.
struct NetId {
    NetPeer owner = NetPeer::none;
    uint32_t serial = 0;

    explicit operator bool() const { return owner != NetPeer::none; }
    // NOLINTNEXTLINE(modernize-use-nullptr): the checker misreads the defaulted comparison as a null literal
    auto operator<=>(const NetId&) const = default;
};

}  // namespace gloam
