/*
 * Plays clips on one source while the world runs and judges them by the source's playing state or
 * by captured samples, through their peak and root mean square. Hear starts a capture before its
 * action and ends it after the given time, so what the action starts is measured from its
 * beginning.
 */
#include "platform/audio/audio.h"

#include "platform/audio/audio_source.h"
#include "platform/audio/mixer.h"
#include "support/world_test.h"

namespace gloam {
namespace {

class AudioTest : public WorldTest {
protected:
    static Shared<AudioClip> Clip(std::string_view name) { return Content::Load<AudioClip>(name); }

    std::vector<float> Hear(
        float seconds, const std::function<void()>& action = [] {}) {
        Audio::BeginCapture();
        action();
        RunFor(seconds);
        return Audio::EndCapture();
    }

    Ref<AudioSource> source = Make<AudioSource>();
};

TEST_F(AudioTest, WithoutADeviceAClipStillTakesItsTime) {
    source->clip = Clip("bell_toll");
    source->Play();
    RunFor(source->clip->length - 0.2f);
    source->Pause();
    RunFor(5);
    // The pause must not count: 0.1 s after resuming, 0.1 s of the clip remains, and the next 0.2
    // s pass its end.
    source->Play();
    RunFor(0.1f);
    EXPECT_TRUE(source->IsPlaying());
    RunFor(0.2f);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, VolumesMultiplyAndOneFrameDoesNotStackAClip) {
    const float full = Peak(Hear(1, [&] { source->PlayOneShot(Clip("ui_error")); }));
    source->volume = 0.5f;
    // Source and shot volumes give 0.5 * 0.5 = 0.25; five shots in one frame must still peak like
    // one.
    const float quarter = Peak(Hear(1, [&] {
        for (int hit = 0; hit < 5; ++hit) source->PlayOneShot(Clip("ui_error"), 0.5f);
    }));
    EXPECT_GT(full, 0.05f);
    EXPECT_NEAR(quarter, full / 4, 1e-3f);
}

TEST_F(AudioTest, ALoopGoesOnUntilItsClipIsClearedOrItsObjectGoes) {
    source->loop = true;
    // Destroying comes last, since the first round's source is used again.
    for (const auto& end : std::vector<std::function<void()>>{[&] { source->clip = {}; }, [&] { Destroy(source); }}) {
        source->clip = Clip("ui_error");
        Hear(3 * source->clip->length, [&] { source->Play(); });
        // The capture in which the loop ends still holds sound; the next must be exactly silent.
        EXPECT_GT(Peak(Hear(0.1f, end)), 0.01f);
        EXPECT_EQ(Peak(Hear(0.1f)), 0);
    }
}

TEST_F(AudioTest, AFightOverMusicNeitherClipsNorFallsSilent) {
    const std::vector<std::string> blows{"explosion", "hit_critical", "boss_roar", "thunder", "swing_heavy"};
    source->clip = Clip("music_boss");
    Audio::BeginCapture();
    source->Play();
    RunFor(10);
    for (int frame = 0; frame < 200; ++frame, RunFrames()) source->PlayOneShot(Clip(blows[frame % blows.size()]));
    const std::vector<float> mix = Audio::EndCapture();
    // Near in both directions: the mix must reach the ceiling without passing it.
    EXPECT_NEAR(Peak(mix), Mixer::kCeiling, 1e-4f);
    for (std::size_t start = 0; start + kSampleRate < mix.size(); start += kSampleRate) {
        EXPECT_GT(RootMeanSquare(std::span(mix).subspan(start, kSampleRate)), 0.005f) << start;
    }
}

}  // namespace
}  // namespace gloam
