#include "platform/animation/poser.h"

#include <span>

namespace gloam {
namespace {

// Names cannot be blended: a clip has its way once it weighs this much.
constexpr float kDecidingWeight = 0.5f;

void CollectTree(Ref<SceneObject> object, std::vector<Ref<SceneObject>>& tree) {
    tree.push_back(object);
    for (const auto& child : object->ChildList()) CollectTree(child.get(), tree);
}

std::vector<Ref<SceneObject>> FindParts(Ref<SceneObject> object, std::string_view path) {
    std::vector<Ref<SceneObject>> parts;
    if (path.empty()) return {object};
    if (path == ClipTrack::kEveryPart) {
        CollectTree(object, parts);
        return parts;
    }
    const std::size_t slash = path.find('/');
    Ref<SceneObject> part = object->FindDescendant(path.substr(0, slash));
    if (part && slash != std::string_view::npos) part = part->Find(path.substr(slash + 1));
    if (part) parts.push_back(part);
    return parts;
}

}  // namespace

void Poser::Show(const Shared<AnimationClip>& clip, float time) {
    Mix(clip, time, 1);
    FinishLayer();
    // By index: a commit may run game code that binds further clips.
    const Bound bound = Bind(clip);
    for (int i = 0; i < bound.count; ++i) Commit(slots_[bindings_[bound.first + i].slot]);
}

void Poser::Mix(const Shared<AnimationClip>& clip, float time, float weight) {
    if (weight <= 0) return;
    layerMixed_ = true;
    const Bound bound = Bind(clip);
    const ClipTrack* const tracks = clip->Tracks().data();
    for (const Binding& binding : std::span(bindings_).subspan(bound.first, bound.count)) {
        Slot& slot = slots_[binding.slot];
        const bool single = binding.track >= 0;
        const ClipTrack& track = single ? tracks[binding.track] : *compounds_[~binding.track].back();
        if (!track.words.empty() && weight < kDecidingWeight) continue;
        if (!std::exchange(slot.mixed, true)) {
            MakeLive(binding.slot);
            slot.channel.Hold();
            slot.value = slot.channel.Neutral();
        }
        if (track.words.empty()) {
            const float number = single ? track.NumberAtShared(time) : Compound(compounds_[~binding.track], time);
            slot.change += weight * slot.channel.Difference(slot.value, number);
        } else {
            slot.channel.Choose(track.WordAt(time));
        }
    }
}

void Poser::FinishLayer() {
    // Only a mixed slot has a change, and every mixed one is live. A layer that mixed nothing changed nothing.
    if (!std::exchange(layerMixed_, false)) return;
    for (const int index : live_) {
        Slot& slot = slots_[index];
        slot.value += std::exchange(slot.change, 0.f);
    }
}

void Poser::Apply() {
    if (!std::exchange(liveInOrder_, true)) std::ranges::sort(live_);
    bool released = false;
    // By index: switching a part on runs game code, which may bind and mix further clips.
    for (std::size_t i = 0; i < live_.size(); ++i) {
        Slot& slot = slots_[live_[i]];
        if (slot.mixed) {
            Commit(slot);
        } else {
            slot.channel.Release();
            released = true;
        }
    }
    // A slot is listed as it is first mixed, and its channel held, and a commit keeps it held: in most steps every
    // listed slot stays. Even one left listed after game code posed meanwhile would only be let go again, which does
    // nothing, until the next slot let go takes it off.
    if (!released) return;
    std::erase_if(live_, [this](int index) {
        Slot& slot = slots_[index];
        slot.live = slot.mixed || slot.channel.IsHeld();
        return !slot.live;
    });
}

void Poser::ReturnToRest() {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        slots_[i].mixed = false;
        slots_[i].live = false;
        if (slots_[i].channel.Switches(object_)) {
            slots_[i].channel.Drop();
        } else {
            slots_[i].channel.Release();
        }
    }
    live_.clear();
    liveInOrder_ = true;
}

void Poser::MakeLive(int slot) {
    if (std::exchange(slots_[slot].live, true)) return;
    if (!live_.empty() && live_.back() > slot) liveInOrder_ = false;
    live_.push_back(slot);
}

void Poser::Commit(Slot& slot) {
    slot.mixed = false;
    if (slot.channel.HasChosen()) {
        slot.channel.ShowChosen();
    } else {
        slot.channel.Show(slot.value);
    }
}

std::vector<const ClipTrack*> Poser::IdleTracks(const AnimationClip& clip) const {
    std::vector<const ClipTrack*> idle;
    for (const ClipTrack& track : clip.Tracks()) {
        if (ChannelsOf(track).empty()) idle.push_back(&track);
    }
    return idle;
}

void Poser::CheckFits(const AnimationClip& clip) const {
    const auto drivesSomething = [this](const ClipTrack& track) { return !ChannelsOf(track).empty(); };
    if (clip.Tracks().empty() || std::ranges::any_of(clip.Tracks(), drivesSomething)) return;
    throw DataError(Format("the clip '{0}' finds none of its parts on {1}", clip.AssetName(), object_->Path()));
}

std::vector<Channel> Poser::ChannelsOf(const ClipTrack& track) const {
    std::vector<Channel> channels;
    for (const Ref<SceneObject>& part : FindParts(object_, track.part)) {
        if (std::optional<Channel> channel = Channel::Find(track, part)) channels.push_back(std::move(*channel));
    }
    return channels;
}

Poser::Bound Poser::Bind(const Shared<AnimationClip>& clip) {
    const AnimationClip* const key = clip.Get();
    for (auto bound = boundIndex_.begin(); bound != boundIndex_.end(); ++bound) {
        if (bound->clip != key) continue;
        // The clips of a step come one after the other, step after step; so the one asked for waits in front.
        const Bound found = *bound;
        std::move_backward(boundIndex_.begin(), bound, bound + 1);
        boundIndex_.front() = found;
        return found;
    }
    const Bound bound{.clip = key, .first = static_cast<int>(bindings_.size())};
    boundIndex_.insert(boundIndex_.begin(), bound);
    boundClips_.push_back(clip);
    const std::vector<ClipTrack>& tracks = clip->Tracks();
    for (int place = 0; place < Count(tracks); ++place) {
        for (Channel& channel : ChannelsOf(tracks[place])) {
            const auto known =
                std::ranges::find_if(slots_, [&](const Slot& slot) { return slot.channel.IsSame(channel); });
            const int slot = static_cast<int>(known - slots_.begin());
            if (known == slots_.end()) slots_.push_back(Slot{.channel = std::move(channel)});
            const auto mine = bindings_.begin() + bound.first;
            const auto shared = std::ranges::find(mine, bindings_.end(), slot, &Binding::slot);
            if (shared == bindings_.end()) {
                bindings_.push_back(Binding{.slot = slot, .track = place});
                continue;
            }
            if (shared->track >= 0) {
                compounds_.push_back({&tracks[shared->track]});
                shared->track = ~static_cast<int>(compounds_.size() - 1);
            }
            compounds_[~shared->track].push_back(&tracks[place]);
        }
    }
    boundIndex_.front().count = static_cast<int>(bindings_.size()) - bound.first;
    return boundIndex_.front();
}

float Poser::Compound(const std::vector<const ClipTrack*>& tracks, float time) {
    const ClipTrack::Property property = tracks.back()->property;
    if (ClipTrack::IsAbsolute(property)) return tracks.back()->NumberAtShared(time);
    const bool multiplies = ClipTrack::Multiplies(property);
    float value = multiplies ? 1 : 0;
    for (const ClipTrack* each : tracks) {
        value = multiplies ? value * each->NumberAtShared(time) : value + each->NumberAtShared(time);
    }
    return value;
}

}  // namespace gloam
