/*
 * Splits a baked blob into takes that carry the clip's score flag, gain and length, and hands them
 * out in rotation.
 */
#include "platform/audio/audio_clip.h"

#include "platform/audio/recording.h"

namespace gloam {

REFLECT(AudioClip, Asset) {
    type.Kind("sound");
    FIELDS(length, isScore, gain, loops);
}

void AudioClip::OnLoad(ByteSpan blob) {
    for (ByteReader reader(blob); reader.Remaining() > 0;) {
        takes_.push_back(std::make_shared<Recording>(Recording{reader.ReadBlob(), isScore, gain, length}));
    }
}

std::shared_ptr<const Recording> AudioClip::NextTake() {
    // With three takes, the calls get 0, 1, 2, then 0 again.
    return takes_.empty() ? nullptr : takes_[nextTake_++ % takes_.size()];
}

}  // namespace gloam
