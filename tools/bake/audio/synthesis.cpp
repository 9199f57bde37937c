/*
 * Builds an effect from the inside out: RenderNote runs an oscillator through the filters and the
 * envelope, RenderLayer adds up notes and repeats, and Synthesize mixes the layers and finishes
 * the whole. A Manner carries the pitch and speed of the take down to the notes. Times in a recipe
 * are meant for speed 1 and are divided by the speed when samples are placed. The variation comes
 * from one NoiseSource per take, so the order of the calls to it is part of the result.
 */
#include "bake/audio/synthesis.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "bake/audio/oscillator.h"
#include "platform/audio/audio.h"
#include "platform/audio/recording.h"

namespace gloam {
namespace {

constexpr float kScatterSemitones = 4;
constexpr float kShortestEchoSeconds = 0.35f;
constexpr float kEchoSecondsPerRoom = 2.2f;
constexpr float kLoopOverlapSeconds = 0.25f;
constexpr float kInaudible = 0.0008f;

struct Manner {
    float pitch = 1;
    float speed = 1;
};

float Semitones(float count) {
    // 12 gives 2, an octave up; -12 gives 0.5.
    return std::exp2(count / 12);
}

float Swing(const Wobble& wobble, float seconds) {
    return wobble.depth * std::sin(2 * std::numbers::pi_v<float> * wobble.rate * seconds);
}

float Envelope(const SoundLayer& layer, float seconds) {
    const float tremolo = 1 - layer.tremolo.depth / 2 + Swing(layer.tremolo, seconds) / 2;
    if (layer.steady) return tremolo;
    if (seconds < layer.attack) return tremolo * std::pow(seconds / layer.attack, 1.5f);
    // Stays at 1 through attack and hold, then falls to 0. With 1 second, an attack of 0.1 and a
    // hold of 0.3, the time 0.7 leaves 0.3 / 0.6 = 0.5, which the power turns into about 0.18.
    const float left = std::clamp((layer.seconds - seconds) / (layer.seconds - layer.attack - layer.hold), 0.0f, 1.0f);
    return tremolo * std::pow(left, 2.5f);
}

void Normalize(Signal& signal) {
    // Silence stays as it is, since it has no peak to divide by.
    if (const float peak = Peak(signal); peak > 0) Amplify(signal, 1 / peak);
}

class Filters {
public:
    // Keeps a reference to the layer, which must outlive the filters.
    Filters(const SoundLayer& layer, float pitch) : layer_(layer), pitch_(pitch) {}

    float Pass(float sample, float progress) {
        if (layer_.firstFormant) sample = Mouth(sample, progress);
        if (layer_.low) sample = low_.Pass(sample, pitch_ * layer_.low.At(progress), layer_.q).low;
        if (layer_.high) sample = high_.Pass(sample, pitch_ * layer_.high.At(progress), layer_.q).high;
        if (layer_.band) sample = band_.Pass(sample, pitch_ * layer_.band.At(progress), layer_.q).band;
        return sample;
    }

private:
    // A higher voice comes from a smaller mouth, though not in proportion.
    float Mouth(float sample, float progress) {
        constexpr float kThirdFormant = 2700;
        // By the cube root, a pitch of 8 raises the formants by a factor of only 2.
        const float smallness = std::cbrt(pitch_);
        return formants_[0].Pass(sample, smallness * layer_.firstFormant.At(progress), 5).band +
               formants_[1].Pass(sample, smallness * layer_.secondFormant.At(progress), 8).band * 0.8f +
               formants_[2].Pass(sample, smallness * kThirdFormant, 10).band * 0.4f;
    }

    const SoundLayer& layer_;
    float pitch_;
    Filter low_, high_, band_, formants_[3];
};

Signal RenderNote(const SoundLayer& layer, const Glide& note, Manner manner, NoiseSource& noise) {
    Signal signal(SamplesIn(layer.seconds / manner.speed));
    Oscillator oscillator(layer, noise);
    Filters filters(layer, manner.pitch);
    for (std::size_t index = 0; index < signal.size(); ++index) {
        const float progress = static_cast<float>(index) / static_cast<float>(signal.size());
        // Time as the layer was written: at speed 2 a layer of 1 second fills half a second of
        // samples, yet this still runs from 0 to nearly 1, so the envelope keeps its shape.
        const float seconds = progress * layer.seconds;
        const float frequency = manner.pitch * note.At(progress) * Semitones(Swing(layer.vibrato, seconds));
        signal[index] = filters.Pass(oscillator.Next(frequency, progress), progress) * Envelope(layer, seconds);
    }
    // Done before the drive, so that it bends a note equally however loud the filters left it.
    Normalize(signal);
    if (layer.drive > 0) {
        for (float& sample : signal) sample = std::tanh(layer.drive * sample);
    }
    return signal;
}

// Peaks at 1 whatever its filters took away, so that a layer's gain means what it says.
Signal RenderLayer(const SoundLayer& layer, Manner manner, NoiseSource& noise) {
    Signal signal;
    for (int repeat = 0; repeat < static_cast<int>(layer.repeat.count); ++repeat) {
        const auto before = static_cast<float>(repeat);
        const float detune = before * layer.repeat.semitones + kScatterSemitones * layer.scatter * noise.Next();
        // The first repeat is never shifted, so the layer starts on time. With a gap of 0.1 and no
        // scatter the third one starts at 0.2.
        float start = repeat == 0 ? 0 : layer.repeat.gap * (before + layer.scatter * noise.Next() / 2);
        for (const Glide& note : layer.notes) {
            const Signal played = RenderNote(layer, note, {manner.pitch * Semitones(detune), manner.speed}, noise);
            AddTo(signal, played, start / manner.speed, std::pow(layer.repeat.gain, before));
            start += layer.strum;
        }
    }
    Normalize(signal);
    return signal;
}

void RemoveSubsonics(Signal& signal) {
    constexpr float kLowestAudible = 25;
    Filter filter;
    for (float& sample : signal) sample = filter.Pass(sample, kLowestAudible, 0.7f).high;
}

// Fades the end into the beginning.
void CloseLoop(Signal& signal) {
    const std::size_t overlap = std::min(SamplesIn(kLoopOverlapSeconds), signal.size() / 2);
    const std::size_t length = signal.size() - overlap;
    for (std::size_t index = 0; index < overlap; ++index) {
        const float share = static_cast<float>(index) / static_cast<float>(overlap);
        // Index 0 takes the sample that used to follow the new last one, so the sound runs on
        // across the seam. The squares of the two factors add up to 1, which keeps the power even
        // where the two parts are unrelated.
        signal[index] = std::sqrt(share) * signal[index] + std::sqrt(1 - share) * signal[length + index];
    }
    signal.resize(length);
}

// A sharp sound reaches the peak before the loudness; its spikes are rounded off rather than all of it turned down.
void BringToLevel(Signal& signal, float level) {
    constexpr float kKnee = 0.6f;
    constexpr float kHeadroom = kEffectPeak - kKnee;
    if (const float loudness = Loudness(signal); loudness > 0) {
        Amplify(signal, FromDecibels(kEffectDecibels + level) / loudness);
    }
    for (float& sample : signal) {
        // Samples up to 0.6 pass unchanged; higher ones bend towards 0.9: a sample of 0.9 becomes
        // 0.6 + 0.3 * tanh(1), about 0.83.
        const float excess = std::abs(sample) - kKnee;
        if (excess > 0) sample = std::copysign(kKnee + kHeadroom * std::tanh(excess / kHeadroom), sample);
    }
}

}  // namespace

Signal Synthesize(const SoundRecipe& recipe, int take) {
    NoiseSource noise(static_cast<std::uint32_t>(take) + 1);
    const float vary = take == 0 ? 0 : recipe.vary;
    // Both values are drawn for take 0 too, though they are multiplied by 0 there. The braces fix
    // the order of the two draws.
    const Manner manner{recipe.pitch * (1 + vary * noise.Next()), recipe.speed * (1 + vary * noise.Next())};

    Signal sound;
    for (const SoundLayer& layer : recipe.layers) {
        AddTo(sound, RenderLayer(layer, manner, noise), layer.at / manner.speed, layer.gain);
    }
    if (recipe.room > 0) {
        AddTo(sound, Reverberation(sound, kShortestEchoSeconds + kEchoSecondsPerRoom * recipe.room), 0, recipe.room);
    }
    // Comes before the levelling, so that what is too low to hear does not count towards the
    // loudness.
    RemoveSubsonics(sound);
    if (recipe.loop) CloseLoop(sound);
    BringToLevel(sound, recipe.level);
    while (!recipe.loop && !sound.empty() && std::abs(sound.back()) < kInaudible) sound.pop_back();
    return sound;
}

}  // namespace gloam
