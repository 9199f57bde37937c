#include "platform/audio/mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/audio/audio.h"

namespace gloam {
namespace {

// Mono samples that stay alive for as long as the mixer plays them.
struct Tone {
    explicit Tone(float hertz, float amplitude, float seconds) {
        std::vector<float> samples(static_cast<std::size_t>(seconds * kSampleRate));
        for (std::size_t index = 0; index < samples.size(); ++index) {
            const float cycles = hertz * static_cast<float>(index) / kSampleRate;
            samples[index] = amplitude * std::sin(2 * std::numbers::pi_v<float> * cycles);
        }
        bytes = EncodeSamples(samples);
        recording = std::make_shared<Recording>(Recording{bytes, false, 1, seconds});
    }

    Bytes bytes;
    std::shared_ptr<const Recording> recording;
};

std::vector<float> Mix(Mixer& mixer, float seconds) {
    std::vector<float> stereo(2 * static_cast<std::size_t>(seconds * kSampleRate));
    mixer.Mix(stereo);
    return stereo;
}

std::size_t LongestRunAtTheCeiling(const std::vector<float>& stereo) {
    std::size_t run = 0;
    std::size_t longest = 0;
    for (std::size_t index = 0; index < stereo.size(); index += 2) {
        run = std::abs(stereo[index]) >= Mixer::kCeiling - 1e-4f ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

// Six loud tones at once sum to three times full scale: the limiter must turn them down before their first crest
// rather than cut the crest flat, which is heard as a crackle on every pile-up.
TEST(MixerTest, APileUpStaysUnderTheCeilingWithItsWavesWhole) {
    const Tone tone(110, 0.5f, 0.5f);
    Mixer mixer;
    for (int voice = 0; voice < 6; ++voice) mixer.Play(0, {tone.recording});
    const std::vector<float> mix = Mix(mixer, 0.4f);
    EXPECT_LE(Peak(mix), Mixer::kCeiling);
    EXPECT_GT(Peak(mix), 0.9f * Mixer::kCeiling);
    EXPECT_LE(LongestRunAtTheCeiling(mix), 4u);
    EXPECT_LT(mixer.LimiterGain(), 0.4f);
}

TEST(MixerTest, AQuietMixPassesUntouchedOnlyLate) {
    const Tone tone(440, 0.3f, 0.1f);
    Mixer mixer;
    mixer.Play(0, {tone.recording});
    const std::vector<float> mix = Mix(mixer, 0.2f);
    for (std::size_t frame = 0; frame < tone.recording->SampleCount(); frame += 97) {
        ASSERT_EQ(mix[2 * (frame + Mixer::kLookaheadFrames)], tone.recording->Sample(frame)) << frame;
    }
    EXPECT_EQ(mixer.LimiterGain(), 1);
}

TEST(MixerTest, ALoopFadesInWhereAOneShotStartsAtOnce) {
    const Tone tone(50, 0.5f, 0.2f);
    const std::size_t quarterCycle = kSampleRate / 200;
    for (const bool loop : {false, true}) {
        Mixer mixer;
        mixer.Play(0, {tone.recording, 1, true, loop});
        const std::vector<float> mix = Mix(mixer, 0.05f);
        const float crest = mix[2 * (Mixer::kLookaheadFrames + quarterCycle)];
        EXPECT_NEAR(crest, loop ? 0.5f * quarterCycle / (0.015f * kSampleRate) : 0.5f, 0.01f) << loop;
    }
}

// Past forty one-shots the oldest fade out; every voice is let go once it ends, looping ones with their bus.
TEST(MixerTest, VoicesAreLimitedAndAllLetGo) {
    const Tone click(900, 0.2f, 0.05f);
    const Tone hum(60, 0.2f, 0.3f);
    Mixer mixer;
    mixer.Play(1, {hum.recording, 1, true, true});
    for (int voice = 0; voice < 100; ++voice) mixer.Play(2, {click.recording});
    Mix(mixer, 0.02f);
    EXPECT_EQ(mixer.VoiceCount(), 41u);
    Mix(mixer, 0.05f);
    EXPECT_EQ(mixer.VoiceCount(), 1u);
    mixer.RemoveBus(1);
    Mix(mixer, 0.05f);
    EXPECT_EQ(mixer.VoiceCount(), 0u);
}

}  // namespace
}  // namespace gloam
