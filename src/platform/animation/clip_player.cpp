/*
 * Plays animation clips on the component's owner, one at a time, with a queue behind the running
 * one. In each late frame Advance moves the time on, poses the parts, sends the events passed
 * since the last step, and then starts the next clip or stops. All of this works on one Playback
 * record. An event may call Play, Stop or Rewind in the middle of a step, and the step sees this
 * by comparing the run count with the one it started from.
 */
#include "platform/animation/clip_player.h"

#include <deque>

#include "platform/animation/poser.h"

namespace gloam {

struct ClipPlayer::Playback {
    std::optional<Poser> poser;
    Shared<AnimationClip> running;
    std::deque<Shared<AnimationClip>> queue;
    float time = 0;
    float announced = AnimationClip::kBeforeStart;
    int run = 0;  // rises whenever a clip begins or stops, by which a step sees that an event has taken over
};

REFLECT(ClipPlayer, Component) {
    type.Order(kAnimationOrder);
    FIELDS(clip, clips, playAutomatically, unscaledTime, speed);
    type.AddMethod<static_cast<bool (ClipPlayer::*)()>(&ClipPlayer::Play)>("Play");
    METHODS(Stop);
}

ClipPlayer::ClipPlayer() : playback_(std::make_unique<Playback>()) {}
ClipPlayer::~ClipPlayer() = default;

bool ClipPlayer::Play() {
    return PlayClip(clip);
}

bool ClipPlayer::Play(std::string_view name) {
    return PlayClip(FindClip(name));
}

bool ClipPlayer::PlayQueued(std::string_view name) {
    const Shared<AnimationClip> next = FindClip(name);
    if (!next || !IsPlaying()) return PlayClip(next);
    playback_->queue.push_back(next);
    return true;
}

// A null clip is refused before the queue is touched, so a failed Play changes nothing.
bool ClipPlayer::PlayClip(const Shared<AnimationClip>& next) {
    if (!next) return false;
    playback_->queue.clear();
    if (playback_->running != next) Begin(next);
    return true;
}

void ClipPlayer::Begin(const Shared<AnimationClip>& next) {
    playback_->running = next;
    Rewind();
}

void ClipPlayer::Stop() {
    playback_->queue.clear();
    Begin(nullptr);
}

void ClipPlayer::Rewind() {
    playback_->time = 0;
    playback_->announced = AnimationClip::kBeforeStart;
    ++playback_->run;
}

bool ClipPlayer::IsPlaying() const {
    return static_cast<bool>(playback_->running);
}

bool ClipPlayer::IsPlaying(std::string_view name) const {
    return IsPlaying() && playback_->running == FindClip(name);
}

Shared<AnimationClip> ClipPlayer::FindClip(std::string_view name) const {
    const auto isNamed = [name](const Shared<AnimationClip>& each) { return each && each->AssetName() == name; };
    if (isNamed(clip)) return clip;
    const auto found = std::ranges::find_if(clips, isNamed);
    return found == clips.end() ? nullptr : *found;
}

void ClipPlayer::Advance(float seconds) {
    Playback& playback = *playback_;
    // A copy, since an event may replace playback.running while this step still reads the clip it
    // began with.
    const Shared<AnimationClip> running = playback.running;
    if (!running) return;
    if (!playback.poser) playback.poser.emplace(Owner());

    const int run = playback.run;
    // The stored time is not wrapped: in a looping clip it grows past the length. A negative speed
    // adds 0 and holds the clip still.
    const float time = playback.time += std::max(0.f, seconds * speed);
    const float from = std::exchange(playback.announced, time);
    playback.poser->Show(running, running->Wrap(time));
    for (const ClipEvent* event : running->EventsBetween(from, time)) {
        if (playback.run == run) Guarded([&] { event->Send(Owner()); });
    }

    // A looping clip gives way to a waiting one at the end of its lap.
    const bool lapEnded = running->Wrap(time) < time - from;
    // With a looping clip of length 2, a step from 1.9 to 2.1 wraps to 0.1, less than the 0.2 it
    // moved, so a lap has ended.
    if (playback.run != run || time < running->Length()) return;
    if (!playback.queue.empty() && (lapEnded || !running->Loops())) {
        // Begin takes its copy before pop_front destroys the element. PlayClip would not do here,
        // as it empties the queue and ignores a clip that is already running.
        Begin(playback.queue.front());
        playback.queue.pop_front();
    } else if (!running->Loops()) {
        Stop();
    }
}

void ClipPlayer::OnEnable() {
    if (playAutomatically && !IsPlaying()) Play();
}

void ClipPlayer::OnLateFrame() {
    Advance(unscaledTime ? Time::RealDelta() : Time::Delta());
}

void ClipPlayer::OnDisable() {
    Stop();
}

void ClipPlayer::Validate() const {
    const Poser poser(Owner());
    if (clip) poser.CheckFits(*clip);
    for (const Shared<AnimationClip>& each : clips) poser.CheckFits(*each);
}

}  // namespace gloam
