/*
 * Measures finished sounds and scores, in numbers that can be held against the limits in Audible.
 * An effect is measured straight from its samples. A score is performed again at its baked gain
 * and for its baked length, and the same orchestra then plays on to find what the cut leaves out.
 * Levels within a piece of music are given relative to its average, so loud and quiet pieces
 * compare alike.
 */
#include "bake/audio/sound_measure.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "bake/audio/signal.h"
#include "platform/audio/audio.h"
#include "platform/audio/orchestra.h"

namespace gloam {
namespace {

constexpr float kOnsetBelowPeak = 0.1f;    // 20 dB
constexpr float kHeardBelowPeak = 0.01f;   // 40 dB
constexpr float kMusicOnsetShare = 0.01f;  // 40 dB under the average
constexpr float kBlockSeconds = 0.1f;
constexpr float kOpeningSeconds = 0.5f;
constexpr float kRingingShare = 0.01f;  // of the average: no longer heard under anything
// In seconds. It ends the search for a performance that goes on sounding or does not finish.
constexpr float kLongestRinging = 20;

float Mean(std::span<const float> samples) {
    // The start value 0.0 makes the sum a double; a float would lose small samples over a long
    // recording.
    const double sum = std::accumulate(samples.begin(), samples.end(), 0.0);
    return samples.empty() ? 0 : static_cast<float>(sum / static_cast<double>(samples.size()));
}

// The root mean square of the differences between neighbours; 0 for fewer than two samples, which
// have none.
float TypicalStep(std::span<const float> samples) {
    double energy = 0;
    for (std::size_t index = 1; index < samples.size(); ++index) {
        const double step = samples[index] - samples[index - 1];
        energy += step * step;
    }
    return samples.size() < 2 ? 0 : static_cast<float>(std::sqrt(energy / static_cast<double>(samples.size() - 1)));
}

std::vector<float> Perform(Orchestra& orchestra, std::size_t frames) {
    std::vector<float> stereo(2 * frames);
    orchestra.Perform(stereo);
    return stereo;
}

}  // namespace

float ToDecibels(float level) {
    // Silence has no logarithm, so it gets a floor of -200. A level of 0.1 gives -20.
    return level > 0 ? 20 * std::log10(level) : -200;
}

EffectMeasure MeasureEffect(std::span<const float> mono) {
    EffectMeasure measure;
    // An empty sound keeps its zeros, as it has no first or last sample to read below.
    if (mono.empty()) return measure;
    measure.seconds = static_cast<float>(mono.size()) / kSampleRate;
    measure.peak = Peak(mono);
    measure.loudness = Loudness(Signal(mono.begin(), mono.end()));
    // With a peak of 0.8, silence ends at the first sample of 0.008 and onset comes at 0.08. The
    // comparison includes equality, so a wholly silent sound gives 0 and not its full length.
    const auto secondsTo = [&](float share) {
        const auto first =
            std::ranges::find_if(mono, [&](float sample) { return std::abs(sample) >= share * measure.peak; });
        return static_cast<float>(first - mono.begin()) / kSampleRate;
    };
    measure.silence = secondsTo(kHeardBelowPeak);
    measure.onset = secondsTo(kOnsetBelowPeak);
    measure.dcOffset = Mean(mono);
    measure.firstSample = mono.front();
    measure.lastSample = mono.back();
    const float typical = TypicalStep(mono);
    // For samples 0, 0.1, 0, 0.1 the typical step is 0.1 and the loop jumps by 0.1, so the seam is
    // 1. Without any steps the samples are all equal and nothing can click.
    measure.seam = typical > 0 ? std::abs(mono.back() - mono.front()) / typical : 0;
    return measure;
}

EffectMeasure MeasureEffect(const Recording& take) {
    std::vector<float> samples(take.SampleCount());
    for (std::size_t index = 0; index < samples.size(); ++index) samples[index] = take.Sample(index);
    return MeasureEffect(samples);
}

// Expects a score that sounds, since several results are divided by its average.
MusicMeasure MeasureMusic(const Recording& score) {
    Orchestra orchestra;
    orchestra.Begin(score.data);
    const auto blockFrames = static_cast<std::size_t>(kBlockSeconds * kSampleRate);
    const auto frames = static_cast<std::size_t>(score.seconds * kSampleRate);
    std::vector<float> piece = Perform(orchestra, frames);
    for (float& sample : piece) sample *= score.gain;

    MusicMeasure measure;
    measure.seconds = score.seconds;
    measure.peak = Peak(piece);
    measure.average = RootMeanSquare(piece);
    const auto onset = std::ranges::find_if(
        piece, [&](float sample) { return std::abs(sample) >= kMusicOnsetShare * measure.average; });
    measure.onset = static_cast<float>(onset - piece.begin()) / (2 * kSampleRate);  // two samples a frame
    const std::span<const float> all(piece);
    const auto opening = std::min(piece.size(), 2 * static_cast<std::size_t>(kOpeningSeconds * kSampleRate));
    measure.opening = RootMeanSquare(all.first(opening)) / measure.average;
    measure.lastMoment = RootMeanSquare(all.last(std::min(piece.size(), 2 * blockFrames))) / measure.average;
    measure.dcOffset = Mean(piece);

    // What the performance would still have played: the mixer never hears it.
    for (float rang = 0; rang < kLongestRinging; rang += kBlockSeconds) {
        const bool ringing =
            score.gain * RootMeanSquare(Perform(orchestra, blockFrames)) >= kRingingShare * measure.average;
        // Keeps the end of the last block that rang, so a pause does not hide what follows: sound,
        // quiet, sound gives 0.3 seconds. Hence the loop stops at a quiet block only if the
        // orchestra has also finished.
        if (ringing) measure.ringsOn = rang + kBlockSeconds;
        if (!ringing && orchestra.HasFinished()) break;
    }
    return measure;
}

}  // namespace gloam
