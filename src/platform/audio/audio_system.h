// Owns the mixer and whoever listens to it: the sound device, a capture, or nobody, in which case nothing is mixed.
#pragma once

#include <optional>

#include "platform/audio/audio.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/mixer.h"
#include "platform/scene/system.h"

namespace gloam {

class AudioSystem : public System {
public:
    AudioSystem();
    ~AudioSystem() override;

    void EndFrame() override;
    void OnQuit() override { CloseDevice(); }

    int NewBus() { return ++lastBus_; }
    // Fills in the cue's recording.
    void Play(int bus, AudioClip& clip, Mixer::Cue cue);
    void BeginCapture();
    std::vector<float> EndCapture();

    Mixer mixer;
    std::vector<PlayedSound> history;

private:
    void OpenDevice();
    void CloseDevice();

    std::uint32_t device_ = 0;
    int lastBus_ = 0;
    std::vector<std::pair<const AudioClip*, float>> startedThisFrame_;
    std::optional<std::vector<float>> capture_;
    double capturedSeconds_ = 0;
};

}  // namespace gloam
