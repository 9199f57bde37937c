// The rules of an item's list of enchantments, the same for armour, weapons and rings.
#pragma once

#include "game/items/item_effect.h"

namespace gloam::enchantments {

// How often a pool is tried before it counts as used up.
inline constexpr int kPickAttempts = 31;

template <class Effect>
using List = std::vector<Shared<Effect>>;

template <class Effect>
Shared<Effect> FindMatch(const List<Effect>& held, const Effect& wanted) {
    const auto found = std::ranges::find_if(held, [&](const auto& own) { return own && own->Matches(wanted); });
    return found == held.end() ? nullptr : *found;
}

// The first of two that match stays.
template <class Effect>
void RemoveDuplicates(List<Effect>& held) {
    List<Effect> distinct;
    for (const auto& effect : held) {
        if (effect && !FindMatch(distinct, *effect)) distinct.push_back(effect);
    }
    held = std::move(distinct);
}

template <class Effect>
void Normalize(List<Effect>& held, int room) {
    RemoveDuplicates(held);
    if (Count(held) > room) held.resize(room);
}

template <class Effect>
bool AddOneFromPool(List<Effect>& held, const List<Effect>& pool) {
    for (int attempt = 0; attempt < kPickAttempts && !pool.empty(); ++attempt) {
        const Shared<Effect> pick = Random::Pick(pool);
        if (!pick || FindMatch(held, *pick)) continue;
        held.push_back(pick);
        return true;
    }
    return false;
}

// False when the pool ran out of enchantments that the item lacks.
template <class Effect>
bool AddFromPool(List<Effect>& held, const List<Effect>& pool, int count) {
    for (int added = 0; added < count; ++added) {
        if (!AddOneFromPool(held, pool)) return false;
    }
    return true;
}

inline float RoundToTenth(float value) {
    return Round(value * 10) / 10;
}

// What an item's numbers grow by in place of `count` enchantments that its pool could not give.
inline float ArmorCompensation(int count) {
    return 1 + count / 5.f;
}
inline float HandItemCompensation(int count) {
    return 1 + count / 10.f;
}

}  // namespace gloam::enchantments
