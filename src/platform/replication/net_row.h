// One row of a property table: what a replicated property holds, its range, and how it travels.
#pragma once

#include <cstdint>
#include <limits>

namespace gloam {

enum class NetKind : uint8_t { boolean, integer, real, vector, text, color, transform, trigger, entity, token };

// A float travels as round((value - lowest) * stepsPerUnit) in `bits` bits: 0 bits send nothing, 32 the float itself.
struct NetPacking {
    float lowest = 0;
    float stepsPerUnit = 1;
    int bits = 0;
};

constexpr NetPacking kNetRawFloat{.bits = 32};

struct NetRange {
    float min = std::numeric_limits<float>::lowest();
    float max = std::numeric_limits<float>::max();
};

enum class NetSpace : uint8_t { local, world };

// Who is sent a property. No entity has a controller apart from its owner, so both reach every other peer.
enum class NetAudience : uint32_t { proxies = 0x40000000, proxiesAndController = 0xC0000000 };

struct NetRow {
    const char* name = "";
    NetKind kind = NetKind::boolean;
    bool animated = false;    // mirrors the animator parameter of the same name
    NetRange range = {};      // writes are clamped into it; for a vector, x and y
    NetPacking packing = {};  // of a float; of x and y in a vector or a transform
    NetPacking z = {};
    NetPacking angle = {};  // of a transform's rotation, in degrees
    NetSpace space = NetSpace::local;
    float snap = 0;    // above 0, other peers glide to a new value, and jump to one farther away than this
    int priority = 1;  // 1 to 100: the higher goes first when an update cannot carry every change
    NetAudience to = NetAudience::proxies;
};

}  // namespace gloam
