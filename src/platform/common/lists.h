// Short forms of what game code does to lists all the time.
#pragma once

#include <algorithm>
#include <iterator>

namespace gloam {

int Count(const auto& items) {
    return static_cast<int>(std::size(items));
}

bool HasIndex(const auto& items, int index) {
    return index >= 0 && index < Count(items);
}

// -1 when absent.
int IndexOf(const auto& items, const auto& value) {
    const auto found = std::find(std::begin(items), std::end(items), value);
    return found == std::end(items) ? -1 : static_cast<int>(std::distance(std::begin(items), found));
}

bool Contains(const auto& items, const auto& value) {
    return IndexOf(items, value) >= 0;
}

// Removes the first equal element and tells whether there was one.
bool RemoveFirst(auto& items, const auto& value) {
    const int index = IndexOf(items, value);
    if (index >= 0) items.erase(items.begin() + index);
    return index >= 0;
}

}  // namespace gloam
