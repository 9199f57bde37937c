// List helpers of the item code.
#pragma once

#include "platform/common/lists.h"
#include "platform/common/random.h"

namespace gloam::SO_ItemExtensions {

// Shuffles draw from a source of their own, and leave the floor's seeded sequence alone.
inline RandomSource shuffleSource;

void Shuffle(auto& list) {
    for (int last = Count(list) - 1; last > 0; --last) std::swap(list[last], list[shuffleSource.Range(0, last + 1)]);
}

}  // namespace gloam::SO_ItemExtensions
