// The random draws that the placing of things has in common.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

// A list of one costs no draw, and an empty list gives an empty value.
auto PickOne(const auto& items) {
    using Item = std::decay_t<decltype(items[0])>;
    return items.empty() ? Item() : items[Count(items) > 1 ? Random::Index(items) : 0];
}

// -1 when the weights add up to zero.
template <class Entry>
int WeightedIndex(const std::vector<Entry>& entries, int Entry::*weight) {
    int total = 0;
    for (const Entry& entry : entries) total += entry.*weight;
    int left = Random::Range(0, total);
    for (int i = 0; i < Count(entries); ++i) {
        left -= entries[i].*weight;
        if (left < 0) return i;
    }
    return -1;
}

// An offset of up to `range` on each axis.
inline Vec2 Scatter(float range) {
    return {Random::Range(-range, range), Random::Range(-range, range)};
}

inline Vec2 RandomDirection() {
    return Random::InsideUnitCircle().Normalized();
}

// In whole degrees.
inline float RandomAngle() {
    return static_cast<float>(Random::Range(0, 360));
}

}  // namespace gloam
