// Plays one clip that can be paused, stopped and looped, and any number of overlapping one-shots beside it.
// Its state follows the real-time clock and not the sound device, so the game behaves the same without one.
#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/scene/scene.h"

namespace gloam {

class AudioSource : public Component {
public:
    Shared<AudioClip> clip;
    float volume = 1;  // 0 to 1; also applies to the sounds under way
    bool loop = false;
    bool playOnEnable = false;

    // Resumes a paused clip; otherwise plays `clip` from its start.
    void Play();
    void Pause();
    void Stop();
    // False once `clip` has been replaced or cleared.
    bool IsPlaying() const;

    void PlayOneShot(const Shared<AudioClip>& sound, float volumeScale = 1);

    void OnEnable() override;
    void OnLateFrame() override;
    void OnDisable() override;

private:
    enum class State { stopped, playing, paused };

    bool CanSound() const { return Enabled() && Owner()->ActiveInHierarchy(); }
    int Bus();

    State state_ = State::stopped;
    Shared<AudioClip> started_;
    float secondsLeft_ = 0;
    int bus_ = 0;
};

}  // namespace gloam
