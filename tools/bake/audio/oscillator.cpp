/*
 * Turns a pitch into the raw samples of one sound layer. Next sets the step from the frequency,
 * adds it to a running count of cycles and reads the layer's wave at that place, so the pitch may
 * glide between samples without breaking the wave. It must be called once per sample, in order.
 * The noisy waves draw from a source passed in from outside, so one draw more or less changes what
 * later draws return.
 */
#include "bake/audio/oscillator.h"

#include <array>
#include <cmath>
#include <numbers>

#include "platform/audio/audio.h"

namespace gloam {
namespace {

using Wave = SoundLayer::Wave;

struct Overtone {
    float ratio;
    float gain;
    float decay;  // how much sooner than the note it dies away
};
using Overtones = std::array<Overtone, 6>;

constexpr Overtones kBell{
    {{1, 1, 0}, {2.005f, .5f, 2}, {2.76f, .3f, 4}, {4.07f, .2f, 6}, {5.4f, .14f, 9}, {8.93f, .07f, 14}}};
constexpr Overtones kMetal{
    {{1, .8f, 1}, {1.47f, .9f, 2}, {2.09f, .8f, 2}, {2.56f, .7f, 3}, {3.91f, .6f, 5}, {5.33f, .5f, 7}}};
constexpr Overtones kWood{
    {{1, 1, 2}, {1.58f, .5f, 5}, {2.57f, .55f, 7}, {3.7f, .3f, 11}, {4.9f, .25f, 16}, {6.8f, .15f, 22}}};

// In cycles per sample. Above 0.5 a partial would fold back as a false lower tone. At a step of
// 0.06 the bell's 5.4 overtone stays, at 0.324, while the 8.93 one would reach 0.536 and is left
// out.
constexpr float kHighestStep = 0.45f;

float Sine(double cycles) {
    return static_cast<float>(std::sin(2 * std::numbers::pi * cycles));
}

float Fraction(double cycles) {
    return static_cast<float>(cycles - std::floor(cycles));
}

}  // namespace

float Oscillator::Next(float frequency, float progress) {
    constexpr float kRumbleBrightness = 0.03f;
    step_ = frequency * (1 + jitter_) / kSampleRate;
    cycles_ += step_;
    switch (layer_.wave) {
        case Wave::sine: return Sine(cycles_);
        // The shift of 0.75 makes it start at 0 and rise as the sine does: 0.25 cycles gives 1,
        // 0.75 gives -1.
        case Wave::triangle: return 4 * std::abs(Fraction(cycles_ + 0.75) - 0.5f) - 1;
        case Wave::saw: return Saw(cycles_);
        case Wave::square: return Saw(cycles_) - Saw(cycles_ + 0.5);
        case Wave::pluck: return Plucked(progress);
        case Wave::bell:
        case Wave::metal:
        case Wave::wood: return Struck(progress);
        case Wave::voice: return Voice();
        case Wave::crackle: return Crackle();
        case Wave::rumble: return memory_ += kRumbleBrightness * (noise_.Next() - memory_);
        case Wave::noise:
        case Wave::breath: break;
    }
    return noise_.Next();
}

// Its jump is rounded off over two samples, which would otherwise alias.
float Oscillator::Saw(double cycles) const {
    const float phase = Fraction(cycles);
    // At the jump itself the correction brings the wave to 0, midway between 1 and -1, and it
    // fades out one step to either side.
    const float afterJump = std::max(1 - phase / step_, 0.0f);
    const float beforeJump = std::max(1 - (1 - phase) / step_, 0.0f);
    return 2 * phase - 1 + afterJump * afterJump - beforeJump * beforeJump;
}

float Oscillator::Struck(float progress) const {
    float sample = 0;
    for (const auto& [ratio, gain, decay] : layer_.wave == Wave::bell    ? kBell
                                            : layer_.wave == Wave::metal ? kMetal
                                                                         : kWood) {
        if (step_ * ratio < kHighestStep) sample += gain * std::exp(-decay * progress) * Sine(cycles_ * ratio);
    }
    return sample;
}

// A string: every harmonic, the higher ones dying first.
float Oscillator::Plucked(float progress) const {
    constexpr int kHarmonics = 12;
    float sample = 0;
    for (int index = 0; index < kHarmonics; ++index) {
        const auto harmonic = static_cast<float>(index + 1);
        if (step_ * harmonic > kHighestStep) break;
        sample += std::exp(2 * (1 - harmonic) * progress) * Sine(cycles_ * harmonic) / harmonic;
    }
    return sample;
}

// Vocal folds: the rougher the voice, the more each pulse differs from the last, and the more air escapes.
float Oscillator::Voice() {
    constexpr float kCleanJitter = 0.006f;
    constexpr float kRoughJitter = 0.16f;
    constexpr float kRoughShimmer = 0.6f;
    constexpr float kRoughAir = 0.7f;
    // True just after the count passes a whole cycle, so jitter and gain hold for a full pulse.
    // The new jitter acts from the next sample, as step_ is already set.
    if (Fraction(cycles_) < step_) {
        jitter_ = (kCleanJitter + kRoughJitter * layer_.rough) * noise_.Next();
        pulseGain_ = 1 + kRoughShimmer * layer_.rough * noise_.Next();
    }
    return pulseGain_ * (Saw(cycles_) + kRoughAir * layer_.rough * Fraction(cycles_) * noise_.Next());
}

// Tiny bursts at random moments, as many a second as the frequency says; the first comes at once.
float Oscillator::Crackle() {
    constexpr float kBurstDecay = 0.975f;
    // The floor below keeps memory_ above 0, so the first test holds only on the first call.
    if (memory_ == 0 || std::abs(noise_.Next()) < step_) memory_ = 0.2f + std::abs(noise_.Next());
    memory_ = std::max(memory_ * kBurstDecay, 1e-6f);
    return memory_ * noise_.Next();
}

}  // namespace gloam
