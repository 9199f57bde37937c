/*
 * Turns play, pause and stop orders into mixer calls on a bus that is made for the first sound and
 * removed on disable. State and remaining seconds are kept here; OnLateFrame counts them down,
 * passes volume changes on, and stops the main sound when its clip is swapped or its time is up.
 */
#include "platform/audio/audio_source.h"

#include "platform/audio/audio_system.h"

namespace gloam {
namespace {

Mixer& TheMixer() {
    return SystemOf<AudioSystem>().mixer;
}

}  // namespace

REFLECT(AudioSource, Component) {
    FIELDS(clip, volume, loop, playOnEnable);
    METHODS(Play, Pause, Stop, PlayOneShot);
}

void AudioSource::Play() {
    if (!clip || !CanSound()) return;
    // A clip swapped during the pause fails this test and starts from its beginning.
    const bool resuming = state_ == State::paused && clip == started_;
    state_ = State::playing;
    if (resuming) return TheMixer().PauseMain(Bus(), false);
    started_ = clip;
    secondsLeft_ = clip->length;
    SystemOf<AudioSystem>().Play(Bus(), *clip, {.recording = {}, .isMain = true, .loop = loop});
}

void AudioSource::Pause() {
    if (state_ != State::playing) return;
    state_ = State::paused;
    TheMixer().PauseMain(bus_, true);
}

void AudioSource::Stop() {
    state_ = State::stopped;
    started_ = {};
    TheMixer().StopMain(bus_);
}

bool AudioSource::IsPlaying() const {
    return state_ == State::playing && clip == started_;
}

void AudioSource::PlayOneShot(const Shared<AudioClip>& sound, float volumeScale) {
    if (!sound || !CanSound()) return;
    SystemOf<AudioSystem>().Play(Bus(), *sound, {.recording = {}, .volumeScale = volumeScale});
}

void AudioSource::OnEnable() {
    if (playOnEnable) Play();
}

void AudioSource::OnLateFrame() {
    // NewBus counts from 1, so 0 means that there is no bus yet.
    if (bus_ == 0) return;
    TheMixer().SetVolume(bus_, volume);
    if (state_ == State::playing && !loop) secondsLeft_ -= Time::RealDelta();
    if (state_ != State::stopped && (clip != started_ || (secondsLeft_ <= 0 && !loop))) Stop();
}

void AudioSource::OnDisable() {
    Stop();
    // One-shots fade out as well, since RemoveBus stops every voice on the bus.
    TheMixer().RemoveBus(std::exchange(bus_, 0));
}

// Brings the bus's volume up to date, for a sound that is about to start.
int AudioSource::Bus() {
    if (bus_ == 0) bus_ = SystemOf<AudioSystem>().NewBus();
    TheMixer().SetVolume(bus_, volume);
    return bus_;
}

}  // namespace gloam
