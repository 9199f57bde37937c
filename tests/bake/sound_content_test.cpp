#include "bake/audio/sound_measure.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_clip.h"
#include "support/world_test.h"

namespace gloam {
namespace {

using SoundContentTest = WorldTest;

std::vector<float> Samples(const Recording& recording) {
    std::vector<float> samples(recording.SampleCount());
    for (std::size_t index = 0; index < samples.size(); ++index) samples[index] = recording.Sample(index);
    return samples;
}

// What a player hears as a fault in a baked effect: a clipped peak, a DC offset that thumps at start and stop, a
// click at either end, or one where a loop joins.
TEST_F(SoundContentTest, EveryEffectIsCleanAtItsEdgesAndSeams) {
    int effects = 0;
    for (const Shared<AudioClip>& clip : Content::LoadAll<AudioClip>()) {
        if (clip->isScore) continue;
        ++effects;
        ASSERT_GT(clip->TakeCount(), 0) << clip->AssetName();
        std::size_t longest = 0;
        for (int take = 0; take < clip->TakeCount(); ++take) {
            const Recording& recording = *clip->NextTake();
            const EffectMeasure measure = MeasureEffect(Samples(recording));
            longest = std::max(longest, recording.SampleCount());
            const std::string name = Format("{0} take {1}", clip->AssetName(), take);
            EXPECT_LT(measure.peak, 0.95f) << name;
            EXPECT_LT(std::abs(measure.dcOffset), 0.002f) << name;
            EXPECT_LT(measure.silence, 0.07f) << name;
            if (clip->loops) {
                EXPECT_LT(measure.seam, 4) << name;
            } else {
                EXPECT_LT(std::abs(measure.firstSample), 0.02f) << name;
                EXPECT_LT(std::abs(measure.lastSample), 0.02f) << name;
            }
        }
        EXPECT_NEAR(clip->length * kSampleRate, static_cast<float>(longest), 1) << clip->AssetName();
    }
    EXPECT_GT(effects, 200);
}

}  // namespace
}  // namespace gloam
