// Tables that keep dear items away from the first floors and bosses.
#pragma once

#include <span>

namespace gloam {

struct PriceCap {
    int upToLevel;
    int price;
};

// The first row that reaches the level decides; beyond the last there is no cap.
inline bool ExceedsCap(std::span<const PriceCap> caps, int level, int price) {
    for (const PriceCap& cap : caps) {
        if (level <= cap.upToLevel) return price > cap.price;
    }
    return false;
}

}  // namespace gloam
