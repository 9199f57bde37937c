/*
 * Damages samples in a few random blows, each applied to the result of the one before. Both forms
 * of Mutated take their choices from the given source and share Blow for changes to single
 * elements; the one for text adds edits of runs, numbers and words. They stop early once a sample
 * is empty, because a blow needs an element to land on.
 */
#include "support/fuzz.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>

#include "platform/common/format.h"

namespace gloam::fuzz {
namespace {

std::optional<int> Setting(const char* name) {
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    return ParseInt(value);
}

// The sample must not be empty. Range leaves out its upper bound, so `at` is a valid index.
void Blow(auto& sample, RandomSource& random) {
    using Unit = std::remove_reference_t<decltype(sample[0])>;
    const int at = random.Range(0, static_cast<int>(sample.size()));
    switch (random.Range(0, 5)) {
        // Keeps what lies before `at`; a cut at 0 empties the sample and ends the caller's loop.
        case 0: sample.resize(at); break;
        case 1: sample.insert(sample.begin() + at, static_cast<Unit>(random.Next())); break;
        case 2: sample[at] = static_cast<Unit>(random.Next()); break;
        case 3: sample[at] = static_cast<Unit>(random.Range(0, 4)); break;
        default: sample[at] ^= static_cast<Unit>(1 << random.Range(0, 8));
    }
}

// Among them are both limits of a 32-bit int, 2^32 just past the unsigned range, and 1e39, which
// is too large for a float.
constexpr std::array kExtremeNumbers{"-1", "0", "2147483647", "-2147483648", "4294967296", "1e39", "-0.5", "nan"};

}  // namespace

int Rounds(int quick) {
    // A scale of zero or below counts as 1, so no setting can shrink a test; 300 inputs at scale
    // 20 become 6000.
    return static_cast<int>(quick * std::max(1, Setting("GLOAM_FUZZ_SCALE").value_or(1)));
}

RandomSource Source(std::uint64_t salt) {
    // The factor keeps neighbouring seeds and salts from meeting: seed 1 with salt 5 gives 7924,
    // while seed 0 with salt 6 gives 6.
    return RandomSource(static_cast<std::uint64_t>(Setting("GLOAM_FUZZ_SEED").value_or(0)) * 7919 + salt);
}

Bytes Mutated(Bytes sample, RandomSource& random) {
    for (int blows = random.Range(1, 4); blows > 0 && !sample.empty(); --blows) Blow(sample, random);
    return sample;
}

std::string Mutated(std::string sample, RandomSource& random, const std::vector<std::string>& words) {
    for (int blows = random.Range(1, 5); blows > 0 && !sample.empty(); --blows) {
        const int size = static_cast<int>(sample.size());
        const int at = random.Range(0, size);
        // Clipped at the end of the text: at 7 of 10 characters, at most 3 are taken.
        const int length = std::min(size - at, random.Range(1, 64));
        switch (random.Range(0, 5)) {
            case 0: {
                // Copied out first, since the inserts shift the text that it came from.
                const std::string run = sample.substr(at, length);
                for (int copies = random.Range(1, 40); copies > 0; --copies) sample.insert(at, run);
                break;
            }
            case 1: sample.erase(at, length); break;
            case 2: {
                // Takes the first digits at or after `at` and leaves a sign before them. Landing
                // on the 4 of "size=24" replaces only that digit, and with no digit ahead the blow
                // changes nothing.
                const std::size_t start = sample.find_first_of("0123456789", at);
                if (start == std::string::npos) break;
                const std::size_t end = sample.find_first_not_of("0123456789.", start);
                sample.replace(start, (end == std::string::npos ? sample.size() : end) - start,
                               kExtremeNumbers[random.Range(0, static_cast<int>(kExtremeNumbers.size()))]);
                break;
            }
            case 3:
                if (!words.empty()) sample.insert(at, words[random.Range(0, static_cast<int>(words.size()))]);
                break;
            default: Blow(sample, random);
        }
    }
    return sample;
}

}  // namespace gloam::fuzz
