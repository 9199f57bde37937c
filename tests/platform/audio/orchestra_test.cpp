#include "platform/audio/orchestra.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/audio.h"

namespace gloam {
namespace {

// A score of one track at 96 ticks a beat, and the track: middle C for a beat, then its end.
constexpr std::uint8_t kHeader[] = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96};
constexpr std::uint8_t kTrack[] = {'M', 'T', 'r', 'k',  0,  0,  0, 12,   0,    0x90,
                                   60,  100, 96,  0x80, 60, 64, 0, 0xff, 0x2f, 0};

// The first orchestra opens the synthesizer's library; a score then sounds, and ends.
TEST(OrchestraTest, PlaysAScoreToItsEnd) {
    Orchestra orchestra;
    EXPECT_TRUE(orchestra.HasFinished());
    std::vector<std::uint8_t> score(std::begin(kHeader), std::end(kHeader));
    score.insert(score.end(), std::begin(kTrack), std::end(kTrack));
    orchestra.Begin(score);
    std::vector<float> stereo(2 * kSampleRate / 10);
    float loudest = 0;
    int tenths = 0;
    for (; tenths < 100 && !orchestra.HasFinished(); ++tenths) {
        orchestra.Perform(stereo);
        for (const float sample : stereo) loudest = std::max(loudest, std::abs(sample));
    }
    EXPECT_GT(loudest, 0.01f);
    EXPECT_TRUE(orchestra.HasFinished());
    // The note lasts half a second, and the player lets it ring out for a few more before it is done.
    EXPECT_GE(tenths, 5);
}

}  // namespace
}  // namespace gloam
