#include "bake/audio/sound_measure.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_clip.h"
#include "support/world_test.h"

namespace gloam {
namespace {

using SoundContentTest = WorldTest;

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
            const EffectMeasure measure = MeasureEffect(recording);
            longest = std::max(longest, recording.SampleCount());
            const std::string name = Format("{0} take {1}", clip->AssetName(), take);
            EXPECT_LT(measure.peak, Audible::kNearFullScale) << name;
            EXPECT_LT(std::abs(measure.dcOffset), Audible::kDcOffset) << name;
            EXPECT_LT(measure.silence, Audible::kLateStart) << name;
            if (clip->loops) {
                EXPECT_LT(measure.seam, Audible::kSeamClick) << name;
            } else {
                EXPECT_LT(std::abs(measure.firstSample), Audible::kEdgeSample) << name;
                EXPECT_LT(std::abs(measure.lastSample), Audible::kEdgeSample) << name;
            }
        }
        EXPECT_NEAR(clip->length * kSampleRate, static_cast<float>(longest), 1) << clip->AssetName();
    }
    EXPECT_GT(effects, 200);
}

}  // namespace
}  // namespace gloam
