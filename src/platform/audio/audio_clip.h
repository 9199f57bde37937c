// A sound effect or a piece of music, baked from a synthesis recipe or a score.
#pragma once

#include <memory>

#include "platform/scene/scene.h"

namespace gloam {

struct Recording;

class AudioClip : public Asset {
public:
    float length = 0;  // seconds
    bool isScore = false;
    float gain = 1;      // brings a score to the common loudness
    bool loops = false;  // baked with its end faded into its start, for a looping source

    // An effect's takes are played in turn, so that repeats don't sound mechanical. None for a clip that was not baked.
    std::shared_ptr<const Recording> NextTake();
    int TakeCount() const { return Count(takes_); }

    void OnLoad(ByteSpan blob) override;

private:
    std::vector<std::shared_ptr<const Recording>> takes_;
    std::size_t nextTake_ = 0;
};

}  // namespace gloam
