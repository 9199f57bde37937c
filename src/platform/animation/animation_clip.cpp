/*
 * Holds the tracks, events and travel of an animation and answers what applies at a given time.
 * OnLoad has ClipReader read the clip, while Validate tries its words and events against the
 * reflected classes. The times passed in may run past length_: a looping clip wraps them, another
 * stops at its end.
 */
#include "platform/animation/animation_clip.h"

#include "platform/animation/clip_reader.h"

namespace gloam {
namespace {

// Reads every name into a spare component, so that a missing sprite stops the bake.
void CheckWords(const ClipTrack& track) {
    if (track.words.empty() || !track.component->create) return;
    const std::unique_ptr<Component> spare(static_cast<Component*>(track.component->create()));
    const FieldLocation location = LocateField(*track.component, spare->Instance(), track.field);
    for (const ClipTrack::Word& word : track.words) location.field->type().Read(location.address, word.value, {});
}

void CheckEvent(const ClipEvent& event, const Node& origin) {
    std::vector<const Method*> methods;
    for (const Class* type : Class::All()) {
        const Method* method = type->FindMethod(event.method);
        if (method && method->arity >= event.args.size()) methods.push_back(method);
    }
    if (methods.empty()) {
        origin.Fail(Format("no class has a method {0} that takes {1} arguments", event.method, event.args.size()));
    }
    // Which class is meant shows only in play, unless all agree.
    const auto isSame = [&](const Method* method) { return method->call == methods[0]->call; };
    // When the name belongs to differing methods, only the number of arguments has been checked.
    if (std::ranges::all_of(methods, isSame)) methods[0]->Check(event.args);
}

}  // namespace

REFLECT(AnimationClip, Asset) {
    type.Kind("clip");
    type.AddField("length", &Self::length_);
    type.AddField("loop", &Self::loop_);
    type.AddField("times", &Self::authoredTimes_);
    type.AddField("tracks", &Self::authoredTracks_);
    type.AddField("events", &Self::authoredEvents_);
}

// Gives the last word at or before the time, or the first word if the time precedes them all. With
// words at 0 and 0.5, time 0.5 gives the second. The track must have at least one word.
const Node& ClipTrack::WordAt(float time) const {
    const auto next = std::ranges::upper_bound(words, time, {}, &Word::time);
    return next == words.begin() ? next->value : next[-1].value;
}

void ClipEvent::Send(Ref<SceneObject> receiver) const {
    if (!receiver->CallMethod(method, args)) Log::Warning("{0} has no receiver for {1}", receiver->Path(), method);
}

float AnimationClip::Wrap(float time) const {
    return loop_ && length_ > 0 ? Repeat(time, length_) : Clamp(time, 0, length_);
}

std::vector<const ClipEvent*> AnimationClip::EventsBetween(float from, float to) const {
    std::vector<const ClipEvent*> due;
    if (events_.empty()) return due;
    const bool laps = loop_ && length_ > 0;
    // One lap early, since an event at the very end of a lap may round to either side of it.
    const int firstLap = laps ? std::max(0, FloorToInt(from / length_) - 1) : 0;
    const int lastLap = laps ? FloorToInt(to / length_) + 1 : 0;
    for (int lap = firstLap; lap <= lastLap; ++lap) {
        for (const ClipEvent& event : events_) {
            const float time = static_cast<float>(lap) * length_ + event.time;
            // The range leaves out from and includes to, so back-to-back calls do not report an
            // event twice. With length 2 and an event at 0.5, the range 1.5 to 2.6 finds it on lap
            // 1, at 2.5. On lap 0, an event at 0 is due only if from is below 0.
            if (time > from && time <= to) due.push_back(&event);
        }
    }
    return due;
}

Vec2 AnimationClip::TravelAt(float time) const {
    if (!Travels()) return {};
    const auto at = [this](float moment) { return Vec2(forward_.At(moment), leftward_.At(moment)); };
    // Rounding clears float error from what should be a whole number: with length 2, time 5 wraps
    // to 1 and leaves 2 laps, each adding the travel of a whole clip.
    const float laps = loop_ && length_ > 0 ? Round((time - Wrap(time)) / length_) : 0;
    return at(Wrap(time)) + laps * (at(length_) - at(0));
}

void AnimationClip::OnLoad(ByteSpan /*blob*/) {
    ClipReader(*this).Read();
}

void AnimationClip::Validate() const {
    for (const ClipTrack& track : tracks_) CheckWords(track);
    for (const ClipEvent& event : events_) CheckEvent(event, authoredEvents_);
}

}  // namespace gloam
