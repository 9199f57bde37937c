/*
 * Supplies the echo, mixing, loudness, noise and filter steps that sounds are built with.
 * Reverberation sums parallel echoes of different delays and then smears the sum through diffusers
 * in series. Loudness runs the filter over a copy and searches it in overlapping windows.
 * NoiseSource and Filter carry state from call to call, so each signal needs its own Filter, fed
 * in sample order.
 */
#include "bake/audio/signal.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio/audio.h"
#include "platform/audio/recording.h"

namespace gloam {
namespace {

constexpr float kHighestCutoff = 0.45f * kSampleRate;
// In samples, and mutually prime so that the echoes never line up.
constexpr std::size_t kEchoDelays[] = {1117, 1277, 1429, 1613, 1871, 2111, 2357, 2689};
constexpr std::size_t kDiffusionDelays[] = {557, 443, 337, 223};

// Each trip round the delay loses its share of 60 dB: with a delay of 0.03 seconds and a time of
// 3, that is 0.6 dB a trip, or 60 dB after 100 trips. The smoothing inside the loop makes high
// tones fade sooner.
Signal Echo(const Signal& dry, std::size_t delay, float seconds) {
    constexpr float kBrightness = 0.55f;
    const float feedback = FromDecibels(-60 * static_cast<float>(delay) / kSampleRate / seconds);
    Signal echo(dry.size() + SamplesIn(seconds));
    float dulled = 0;
    for (std::size_t index = delay; index < echo.size(); ++index) {
        const std::size_t earlier = index - delay;
        dulled += kBrightness * ((earlier < dry.size() ? dry[earlier] : 0) + feedback * echo[earlier] - dulled);
        echo[index] = dulled;
    }
    return echo;
}

// An all-pass: it spreads a click over time but keeps the strength of every frequency. A lone 1
// comes out as -0.6, then 0.64 and 0.384, one delay apart.
void Diffuse(Signal& signal, std::size_t delay) {
    constexpr float kFeedback = 0.6f;
    Signal line(delay);
    for (std::size_t index = 0; index < signal.size(); ++index) {
        const float delayed = line[index % delay];
        line[index % delay] = signal[index] + kFeedback * delayed;
        signal[index] = delayed - kFeedback * line[index % delay];
    }
}

}  // namespace

std::size_t SamplesIn(float seconds) {
    return static_cast<std::size_t>(std::max(seconds, 0.0f) * kSampleRate);
}

// `part` must not be `mix` itself, since the resize would lengthen both.
void AddTo(Signal& mix, const Signal& part, float atSeconds, float gain) {
    const std::size_t start = SamplesIn(atSeconds);
    mix.resize(std::max(mix.size(), start + part.size()));
    for (std::size_t index = 0; index < part.size(); ++index) mix[start + index] += gain * part[index];
}

void Amplify(Signal& signal, float gain) {
    for (float& sample : signal) sample *= gain;
}

// Returns the echo alone, without the dry sound.
Signal Reverberation(const Signal& dry, float seconds) {
    constexpr float kEchoGain = 0.25f;
    Signal wet;
    for (std::size_t delay : kEchoDelays) AddTo(wet, Echo(dry, delay, seconds), 0, kEchoGain);
    for (std::size_t delay : kDiffusionDelays) Diffuse(wet, delay);
    return wet;
}

float Loudness(const Signal& signal) {
    constexpr float kBassBelow = 120;
    constexpr float kMomentSeconds = 0.1f;
    const std::size_t moment = SamplesIn(kMomentSeconds);
    Signal heard = signal;
    Filter filter;
    for (float& sample : heard) sample = filter.Pass(sample, kBassBelow, 0.5f).high;
    // Room for a whole window that starts near the last sample. A sound shorter than a window is
    // averaged with silence: 0.025 seconds at level 0.4 counts as 0.2.
    heard.resize(heard.size() + moment);

    float loudest = 0;
    for (std::size_t start = 0; start < signal.size(); start += moment / 4) {
        loudest = std::max(loudest, RootMeanSquare(std::span(heard).subspan(start, moment)));
    }
    return loudest;
}

// A state of 0 would stay 0 for good, which is why the constructor sets the lowest bit.
float NoiseSource::Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(static_cast<std::int32_t>(state_)) / 0x1p31f;
}

Filter::Output Filter::Pass(float sample, float cutoff, float q) {
    // The tangent grows without bound towards half the sample rate, hence the cap on the cutoff.
    const float rate = std::tan(std::numbers::pi_v<float> * std::min(cutoff, kHighestCutoff) / kSampleRate);
    const float damping = 1 / std::max(q, 0.1f);
    const float high = (sample - (damping + rate) * band_ - low_) / (1 + rate * (rate + damping));
    const float band = rate * high + band_;
    const float low = rate * band + low_;
    band_ = rate * high + band;
    low_ = rate * band + low;
    // Scaling by the damping keeps the band output at the input's level at the cutoff, whatever q
    // is.
    return {low, band * damping, high};
}

}  // namespace gloam
