// `bake listen`: lets an author hear clips without starting the game.
#include "bake/baker.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/mixer.h"
#include "platform/common/files.h"

namespace gloam {
namespace {

constexpr float kGapSeconds = 0.3f;

// Plays the clips one after another into a single buffer, each followed by the gap, and logs the
// figures of each stretch, gap included.
void Listen(const std::vector<std::string>& arguments) {
    if (arguments.size() < 2) throw DataError("give a file to write and at least one clip");
    Mixer mixer;
    std::vector<float> mix;
    for (const std::string& name : std::span(arguments).subspan(1)) {
        const Shared<AudioClip> clip = Content::Load<AudioClip>(name);
        if (!clip) throw DataError(Format("there is no sound '{0}'", name));
        const std::size_t start = mix.size();
        // Two samples, left and right, for each moment. The count is cut to a whole number before
        // it is doubled, so the next clip starts on a left sample. Growing the buffer may move it,
        // so the span is taken afresh afterwards.
        mix.resize(start + 2 * static_cast<std::size_t>((clip->length + kGapSeconds) * kSampleRate));
        const std::span<float> heard = std::span(mix).subspan(start);
        mixer.Play(0, {clip->NextTake()});
        mixer.Mix(heard);
        Log::Info("{0}: {1:F2} s, peak {2:F2}, average {3:F3}", name, clip->length, Peak(heard), RootMeanSquare(heard));
    }
    files::Write(arguments.front(), EncodeWaveFile(mix));
}

}  // namespace

REGISTER_BAKE_COMMAND("listen", "FILE.wav CLIP...", Listen);

}  // namespace gloam
