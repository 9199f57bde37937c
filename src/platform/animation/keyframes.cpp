#include "platform/animation/keyframes.h"

#include <cstring>

#include "platform/common/lists.h"
#include "platform/common/math.h"

namespace gloam {
namespace {

constexpr int kKeysPerCycle = 8;

using Key = Keyframes::Key;

float Rise(const Key& from, const Key& to) {
    return (to.value - from.value) / (to.time - from.time);
}

// The harmonic mean keeps both neighbouring spans monotonic.
float SlopeBetween(float before, float after) {
    return before * after > 0 ? 2 * before * after / (before + after) : 0;
}

float Hermite(const Key& from, const Key& to, float t) {
    const float span = to.time - from.time;
    const float bend = (1 - t) * from.slope - t * to.slope;
    return from.value + (to.value - from.value) * t * t * (3 - 2 * t) + span * t * (1 - t) * bend;
}

}  // namespace

Keyframes::Keyframes(std::vector<Key> keys, Ease ease, bool loops) : keys_(std::move(keys)), ease_(ease) {
    MeasureSpacing();
    if (keys_.size() < 2) return;
    const std::size_t last = keys_.size() - 1;
    for (std::size_t i = 1; i < last; ++i) {
        keys_[i].slope = SlopeBetween(Rise(keys_[i - 1], keys_[i]), Rise(keys_[i], keys_[i + 1]));
    }
    if (loops) {
        keys_[0].slope = keys_[last].slope = SlopeBetween(Rise(keys_[last - 1], keys_[last]), Rise(keys_[0], keys_[1]));
    }
}

Keyframes Keyframes::Wave(float centre, float amplitude, float phase, float cycles, float length) {
    Keyframes wave;
    const int spans = std::max(1, CeilToInt(cycles * kKeysPerCycle));
    const float radiansPerSecond = 2 * kPi * cycles / length;
    for (int i = 0; i <= spans; ++i) {
        const float time = length * static_cast<float>(i) / static_cast<float>(spans);
        const float radians = radiansPerSecond * time + 2 * kPi * phase;
        wave.keys_.push_back(
            {time, centre + amplitude * std::sin(radians), amplitude * radiansPerSecond * std::cos(radians)});
    }
    wave.MeasureSpacing();
    return wave;
}

void Keyframes::MeasureSpacing() {
    const float span = keys_.size() > 1 ? keys_.back().time - keys_.front().time : 0;
    keysPerSecond_ = span > 0 ? static_cast<float>(keys_.size() - 1) / span : 0;
}

bool Keyframes::IsSame(const Keyframes& other) const {
    const auto sameBits = [](const void* a, const void* b, std::size_t size) { return std::memcmp(a, b, size) == 0; };
    return ease_ == other.ease_ && keys_.size() == other.keys_.size() &&
           sameBits(&keysPerSecond_, &other.keysPerSecond_, sizeof keysPerSecond_) &&
           (keys_.empty() || sameBits(keys_.data(), other.keys_.data(), keys_.size() * sizeof(Key)));
}

// Every posed part reads a curve in every frame. Waves have their keys evenly spaced, and most written curves nearly:
// the key is looked for where it would lie, and the search then steps to the one that the sorted keys make certain.
int Keyframes::NextKey(float time) const {
    if (!(keysPerSecond_ > 0 && time >= keys_.front().time && time < keys_.back().time)) {
        return static_cast<int>(std::ranges::upper_bound(keys_, time, {}, &Key::time) - keys_.begin());
    }
    // The first key is at or before the time and the last after it, so both steps stop within the keys.
    const Key* const keys = keys_.data();
    int next = std::min(static_cast<int>((time - keys[0].time) * keysPerSecond_) + 1, Count(keys_) - 1);
    while (keys[next].time <= time) ++next;
    while (keys[next - 1].time > time) --next;
    return next;
}

float Keyframes::At(float time) const {
    const auto next = keys_.begin() + NextKey(time);
    if (next == keys_.begin()) return keys_.empty() ? 0 : next->value;
    const Key& from = next[-1];
    if (next == keys_.end() || ease_ == Ease::step) return from.value;
    const float t = InverseLerp(from.time, next->time, time);
    return ease_ == Ease::linear ? Lerp(from.value, next->value, t) : Hermite(from, *next, t);
}

}  // namespace gloam
