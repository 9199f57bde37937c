// What a creature stands on. The members are flags, so that a creature can ignore several surfaces.
#pragma once

#include <cstdint>

namespace gloam {

enum class FloorSurfaceTypes : std::uint8_t {
    Ground = 0,
    SpiderWeb = 1,
    Water = 2,
    Snow = 4,
    Ice = 8,
    Ivy = 16,
    Bones = 32
};

}  // namespace gloam
