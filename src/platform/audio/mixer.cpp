#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio.h"
#include "platform/common/log.h"

namespace gloam {
namespace {

constexpr std::ptrdiff_t kMaxOneShots = 40;
constexpr float kLevelStep = 1 / (0.015f * kSampleRate);       // a full fade takes 15 ms
constexpr float kLimiterRecovery = 1 / (0.25f * kSampleRate);  // per frame

}  // namespace

Mixer::Mixer() {
    needed_.fill(1);
    planned_.fill(1);
}

void Mixer::Play(int bus, Cue cue) {
    Voice voice{bus, std::move(cue)};
    if (!voice.cue.recording || (voice.IsScore() && !SeatOrchestra())) return;
    if (voice.cue.isMain) StopMain(bus);

    const std::lock_guard lock(mutex_);
    MakeRoomFor(voice);
    if (voice.IsScore()) orchestra_->Begin(voice.cue.recording->data);
    // A one-shot starts on its own attack; a loop joins its wave anywhere, and would click if it did not fade in.
    voice.level = voice.cue.loop ? 0 : GoalLevel(voice);
    voices_.push_back(std::move(voice));
}

// Outside the lock: the sound font takes a moment to load, and no voice needs the orchestra before it has.
bool Mixer::SeatOrchestra() {
    if (orchestra_ || orchestraMissing_) return !orchestraMissing_;
    try {
        orchestra_ = std::make_unique<Orchestra>();
    } catch (const std::exception& error) {
        Log::Warning("Playing without music. {0}", error.what());
        orchestraMissing_ = true;
    }
    return !orchestraMissing_;
}

void Mixer::MakeRoomFor(const Voice& voice) {
    if (voice.IsScore()) std::erase_if(voices_, [](const Voice& other) { return other.IsScore(); });
    const auto isOneShot = [](const Voice& other) { return !other.cue.isMain && !other.stopping; };
    if (std::ranges::count_if(voices_, isOneShot) >= kMaxOneShots) {
        std::ranges::find_if(voices_, isOneShot)->stopping = true;
    }
}

void Mixer::SetVolume(int bus, float volume) {
    const std::lock_guard lock(mutex_);
    volumes_[bus] = std::clamp(volume, 0.0f, 1.0f);
}

void Mixer::PauseMain(int bus, bool paused) {
    const std::lock_guard lock(mutex_);
    for (Voice& voice : voices_) {
        if (voice.bus == bus && voice.cue.isMain) voice.paused = paused;
    }
}

void Mixer::StopMain(int bus) {
    const std::lock_guard lock(mutex_);
    for (Voice& voice : voices_) voice.stopping |= voice.bus == bus && voice.cue.isMain;
}

void Mixer::RemoveBus(int bus) {
    const std::lock_guard lock(mutex_);
    for (Voice& voice : voices_) voice.stopping |= voice.bus == bus;
    volumes_.erase(bus);
}

void Mixer::Mix(std::span<float> stereo) {
    const std::lock_guard lock(mutex_);
    std::ranges::fill(stereo, 0.0f);
    for (Voice& voice : voices_) Add(voice, stereo);
    std::erase_if(voices_, [](const Voice& voice) { return voice.finished || (voice.stopping && voice.level == 0); });
    Limit(stereo);
}

std::size_t Mixer::VoiceCount() {
    const std::lock_guard lock(mutex_);
    return voices_.size();
}

float Mixer::LimiterGain() {
    const std::lock_guard lock(mutex_);
    return limiterGain_;
}

float Mixer::GoalLevel(const Voice& voice) {
    if (voice.paused || voice.stopping) return 0;
    return volumes_.try_emplace(voice.bus, 1.0f).first->second * std::max(voice.cue.volumeScale, 0.0f);
}

void Mixer::Read(Voice& voice, std::span<float> stereo) {
    const Recording& recording = *voice.cue.recording;
    if (recording.isScore) {
        orchestra_->Perform(stereo);
        voice.position += stereo.size() / 2;
        if (static_cast<float>(voice.position) < recording.seconds * kSampleRate) return;
        voice.position = 0;
        voice.finished = !voice.cue.loop;
        if (voice.cue.loop) orchestra_->Begin(recording.data);
        return;
    }
    for (std::size_t index = 0; index < stereo.size(); index += 2) {
        if (voice.position == recording.SampleCount() && voice.cue.loop) voice.position = 0;
        voice.finished = voice.position == recording.SampleCount();
        stereo[index] = stereo[index + 1] = voice.finished ? 0 : recording.Sample(voice.position++);
    }
}

void Mixer::Add(Voice& voice, std::span<float> stereo) {
    const float goal = GoalLevel(voice);
    if ((voice.paused || voice.stopping) && voice.level == 0) return;
    scratch_.resize(stereo.size());
    Read(voice, scratch_);
    for (std::size_t index = 0; index < stereo.size(); index += 2) {
        voice.level = std::clamp(goal, voice.level - kLevelStep, voice.level + kLevelStep);
        const float gain = voice.level * voice.cue.recording->gain;
        stereo[index] += gain * scratch_[index];
        stereo[index + 1] += gain * scratch_[index + 1];
    }
}

// Each frame waits kLookaheadFrames in the ring. Its gain is the average of the gains planned over that wait, each
// of which is no more than what any frame then waiting needs, this one included: so the gain glides down in time and
// no frame comes out over the ceiling. After a peak the planned gain recovers slowly, so that the sum does not pump.
void Mixer::Limit(std::span<float> stereo) {
    for (std::size_t index = 0; index < stereo.size(); index += 2) {
        const std::size_t place = ringPlace_;
        needed_[place % needed_.size()] = LimiterGainFor(Peak(stereo.subspan(index, 2)));
        releasedGain_ =
            std::min(*std::ranges::min_element(needed_), releasedGain_ + (1 - releasedGain_) * kLimiterRecovery);
        const std::size_t planned = place % planned_.size();
        plannedSum_ += releasedGain_ - planned_[planned];
        planned_[planned] = releasedGain_;
        limiterGain_ = std::min(static_cast<float>(plannedSum_ / kLookaheadFrames), 1.0f);

        for (int channel = 0; channel < 2; ++channel) {
            const float incoming = stereo[index + channel];
            float& waiting = delayed_[2 * planned + channel];
            stereo[index + channel] = std::clamp(waiting * limiterGain_, -kCeiling, kCeiling);
            waiting = incoming;
        }
        ringPlace_ = (place + 1) % (needed_.size() * planned_.size());
    }
}

float Mixer::LimiterGainFor(float peak) {
    return peak > kCeiling ? kCeiling / peak : 1;
}

}  // namespace gloam
