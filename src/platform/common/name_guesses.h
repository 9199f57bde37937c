// Where a name was last found in a list, remembered by where the name's text lies. Code names actions and animation
// parameters by literals, dozens of times a frame, so the same text comes back from the same place; a guess is only
// a guess, and the caller confirms it by comparing the name it finds there.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace gloam {

template <int kBits>
class NameGuesses {
public:
    // Any index at all until the caller stores one; it may lie outside the list.
    int& For(std::string_view name) {
        const auto place = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(name.data()));
        return guesses_[place * 0x9E3779B97F4A7C15 >> (64 - kBits)];
    }

private:
    std::array<int, 1 << kBits> guesses_{};
};

}  // namespace gloam
