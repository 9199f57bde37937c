// Folds values into one number, by which a widget notices that any of its fields was written.
#pragma once

#include <bit>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/widgets/insets.h"

namespace gloam {

class Fingerprinter {
public:
    template <class... Values>
    Fingerprinter& Add(const Values&... values) {
        (Fold(values), ...);
        return *this;
    }
    uint64_t Value() const { return state_; }

private:
    // The rotation makes the order of values count, so swapping two different fields shows up. The
    // multiplier is odd, so multiplying loses no bits of the state.
    void Mix(uint64_t bits) { state_ = (std::rotl(state_, 23) ^ bits) * 0x9E3779B97F4A7C15; }

    // Compares bits, not numbers: 0 and -0 give different results though they are equal.
    void Fold(float value) { Mix(std::bit_cast<uint32_t>(value)); }
    void Fold(Vec2 value) { Mix(std::bit_cast<uint64_t>(value)); }
    void Fold(const Insets& value) { Add(value.left, value.top, value.right, value.bottom); }
    void Fold(const std::string& value) { Mix(std::hash<std::string>()(value)); }
    template <class T>
    requires std::is_integral_v<T> || std::is_enum_v<T>
    void Fold(T value) { Mix(static_cast<uint64_t>(value)); }

    // Not 0, because mixing a zero into a zero state would leave it unchanged and leading zeros
    // would go unnoticed.
    uint64_t state_ = 1;
};

template <class... Values>
uint64_t FingerprintOf(const Values&... values) {
    return Fingerprinter().Add(values...).Value();
}

}  // namespace gloam
