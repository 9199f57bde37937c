// Turns the written form of a clip into its tracks and events. Throws DataError.
#pragma once

#include "platform/animation/animation_clip.h"
#include "platform/animation/phrase.h"

namespace gloam {

// A reader serves a single Read: columns_ is filled but not emptied, so the same times read again
// would fail as not rising.
class ClipReader {
public:
    explicit ClipReader(AnimationClip& clip) : clip_(clip) {}

    void Read();

private:
    struct Key {
        float time = 0;
        std::string value;
    };

    void ReadColumns();
    void ShareCurves();
    void ReadEvent(Phrase& phrase);
    void ReadTrack(const Node& entry);
    std::vector<ClipTrack> ReadValues(const ClipTrack& blank, Phrase phrase) const;
    std::vector<ClipTrack> ReadColors(const ClipTrack& track, const std::vector<Key>& keys, Keyframes::Ease ease,
                                      const Phrase& phrase) const;
    std::vector<Key> ReadKeys(Phrase& phrase) const;
    float ToTime(std::string_view word, const Phrase& phrase) const;

    // Filled in place, so the clip must outlive the reader.
    AnimationClip& clip_;
    // Rising times, none below 0. ReadColumns fills them before ReadKeys and ToTime look up places
    // in them.
    std::vector<float> columns_;
};

}  // namespace gloam
