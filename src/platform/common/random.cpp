/*
 * Keeps two global generators and a queue of scripted draws. `seeds` supplies the seed of `shared`
 * and every fresh seed, and `shared` supplies the ordinary draws. Value, ValueFrom and both Range
 * functions take from the queue first, and a scripted draw leaves the generators where they were.
 */
#include "platform/common/random.h"

#include <deque>
#include <optional>
#include <random>

namespace gloam {
namespace {

RandomSource seeds{std::random_device{}()};
// Must stay below `seeds`, whose first number it draws during initialization.
RandomSource shared{seeds.Next()};
std::deque<double> script;

template <class T>
std::optional<T> TakeScripted() {
    if (script.empty()) return std::nullopt;
    const double draw = script.front();
    script.pop_front();
    // The cast is the only change made to a scripted number: 2.9 asked for as an int gives 2.
    return static_cast<T>(draw);
}

}  // namespace

// SplitMix64: any seed is a good one, and the sequence is the same on every machine.
std::uint64_t RandomSource::Next() {
    std::uint64_t bits = state_ += 0x9E3779B97F4A7C15;
    bits = (bits ^ bits >> 30) * 0xBF58476D1CE4E5B9;
    bits = (bits ^ bits >> 27) * 0x94D049BB133111EB;
    return bits ^ bits >> 31;
}

float RandomSource::Value() {
    // A float holds 24 significant bits, so keeping the top 24 makes each result exact and the
    // largest 1 - 2^-24, never 1.
    return static_cast<float>(Next() >> 40) / (1 << 24);
}

int RandomSource::Range(int low, int high) {
    if (high <= low) return low;
    // Subtracting in 64 bits keeps the widest int range from overflowing. For 3 to 7 the span is
    // 4, and a remainder of 2 gives 5.
    const auto span = static_cast<std::uint64_t>(std::int64_t{high} - low);
    return static_cast<int>(low + static_cast<std::int64_t>(Next() % span));
}

float RandomSource::Range(float low, float high) {
    return LerpUnclamped(low, high, Value());
}

Vec2 RandomSource::InsideUnitCircle() {
    const Vec2 direction = Vec2::FromAngle(Range(0.f, 360.f));
    // The square root spreads points evenly by area: a quarter of them fall within radius 0.5.
    return direction * std::sqrt(Value());
}

void Random::Seed(std::uint64_t seed) {
    shared = RandomSource(seed);
}

int Random::FreshSeed() {
    return seeds.Range(0, std::numeric_limits<int>::max());
}

void Random::MakeRepeatable(std::uint64_t seed) {
    seeds = RandomSource(seed);
    Seed(seeds.Next());
    script.clear();
}

float Random::Value() {
    return Range(0.f, 1.f);
}

float Random::ValueFrom(RandomSource& source) {
    const auto scripted = TakeScripted<float>();
    return scripted ? *scripted : source.Value();
}

int Random::Range(int low, int high) {
    const auto scripted = TakeScripted<int>();
    return scripted ? *scripted : shared.Range(low, high);
}

float Random::Range(float low, float high) {
    const auto scripted = TakeScripted<float>();
    return scripted ? *scripted : shared.Range(low, high);
}

Vec2 Random::InsideUnitCircle() {
    return shared.InsideUnitCircle();
}

void Random::Script(std::initializer_list<double> draws) {
    script = draws;
}

int Random::ScriptedDrawsLeft() {
    return static_cast<int>(script.size());
}

}  // namespace gloam
