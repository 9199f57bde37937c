// Tells a numbered message that has not been seen from one that has, over the last 64 numbers: what is older than
// that cannot be told from a repeat, and counts as one.
#pragma once

#include <cstdint>

namespace gloam {

class ReplayWindow {
public:
    static constexpr std::uint64_t kSize = 64;

    // Number 0 is never fresh, so that a sender can start from it.
    bool IsFresh(std::uint64_t number) const {
        if (number == 0) return false;
        if (number > highest_) return true;
        const std::uint64_t age = highest_ - number;
        return age < kSize && (seen_ >> age & 1) == 0;
    }
    void Remember(std::uint64_t number) {
        if (number > highest_) {
            const std::uint64_t shift = number - highest_;
            seen_ = shift >= kSize ? 0 : seen_ << shift;
            highest_ = number;
        }
        seen_ |= std::uint64_t{1} << (highest_ - number);
    }
    std::uint64_t Highest() const { return highest_; }

private:
    std::uint64_t highest_ = 0;
    std::uint64_t seen_ = 0;  // bit n: highest_ - n has arrived
};

}  // namespace gloam
