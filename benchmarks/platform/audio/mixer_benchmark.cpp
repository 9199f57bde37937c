// The mixer's share of the sound device's time in a pile-up, against a single sound.
#include <cmath>

#include "platform/audio/audio.h"
#include "platform/audio/mixer.h"
#include "support/bench_world.h"

namespace gloam {
namespace {

// Mixes one voice in one mixer and forty voices of the same recording in another, each into the
// same buffer, and sets the crowd's mean time against the time that the buffer lasts.
constexpr std::size_t kDeviceFrames = 1024;
constexpr int kPileUp = 40;

struct Tone {
    Tone() {
        std::vector<float> samples(kSampleRate);
        // A step of 0.05 radians makes one wave about 126 samples long, with its peak at 0.8.
        for (std::size_t index = 0; index < samples.size(); ++index) samples[index] = 0.8f * std::sin(0.05f * index);
        bytes = EncodeSamples(samples);
        recording = std::make_shared<Recording>(Recording{bytes, false, 1, 1});
    }
    Bytes bytes;
    std::shared_ptr<const Recording> recording;
};

void MixAPileUp(benchmark::State& state) {
    const Tone sound;
    Mixer alone;
    Mixer crowd;
    alone.Play(0, {sound.recording, 1, true, true});
    for (int voice = 0; voice < kPileUp; ++voice) crowd.Play(0, {sound.recording, 1, false, true});
    // Two floats for each frame, 2048 in all; the buffer's duration below is counted in frames.
    std::vector<float> buffer(2 * kDeviceFrames);
    double crowdSeconds = 0;
    CompareWith(
        state, [&] { alone.Mix(buffer); }, [&] { crowdSeconds += SecondsOf([&] { crowd.Mix(buffer); }); });
    const double bufferSeconds = static_cast<double>(kDeviceFrames) / kSampleRate;
    // At 0.1, mixing the crowd would take a tenth of the time that the buffer plays.
    state.counters["share_of_real_time"] = crowdSeconds / static_cast<double>(state.iterations()) / bufferSeconds;
}
BENCHMARK(MixAPileUp);

}  // namespace
}  // namespace gloam
