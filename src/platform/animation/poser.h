// A Poser puts the parts of one object into the poses of clips. It touches only what the clips key, and skips tracks
// for parts that the object does not have.
//
//   poser.Show(clip, 0.3f);
//
// Clips are relative to the rest pose that the poser finds, so keep one poser for as long as the object is animated.
#pragma once

#include "platform/animation/channel.h"

namespace gloam {

// Components that pose an object come first in the late frame, so that the others see the finished pose.
inline constexpr int kAnimationOrder = -100;

class Poser {
public:
    explicit Poser(Ref<SceneObject> object) : object_(object) {}
    Poser(Poser&&) = default;
    Poser& operator=(Poser&&) = default;

    // Shows one moment of one clip. What earlier clips changed and this one does not key stays as it is.
    void Show(const Shared<AnimationClip>& clip, float time);

    // A blend is mixed layer by layer from the bottom, and then applied. The weights of one layer add up to at most 1;
    // the remainder lets through what lies below. Whatever no clip of the blend keys returns to rest.
    void Mix(const Shared<AnimationClip>& clip, float time, float weight);
    void FinishLayer();
    void Apply();
    // Puts everything back, except that an object which a clip has switched off stays off.
    void ReturnToRest();

    // The tracks of the clip that find nothing to drive here.
    std::vector<const ClipTrack*> IdleTracks(const AnimationClip& clip) const;
    // Throws DataError when the clip has tracks but is plainly meant for another object.
    void CheckFits(const AnimationClip& clip) const;

private:
    // A step visits every slot and binding of its clips, so these lie side by side and small, and point at one
    // another by index: game code that a commit runs may bind further clips, and so move them.
    struct Slot {
        Channel channel;
        float value = 0;   // of the finished layers
        float change = 0;  // that the present layer makes to it
        bool mixed = false;
        bool live = false;  // listed in live_
    };
    // Tracks that meet in one channel, as "scale" and "scaleX" do, compound.
    struct Binding {
        int slot = 0;  // in slots_
        // The clip's track, by its place in the clip; or, once more than one meets there, ~ the place in compounds_
        // of all of them, of which the last decides how they compound.
        int track = 0;
    };
    // The bindings of one clip, in bindings_.
    struct Bound {
        const AnimationClip* clip = nullptr;
        int first = 0;
        int count = 0;
    };

    std::vector<Channel> ChannelsOf(const ClipTrack& track) const;
    Bound Bind(const Shared<AnimationClip>& clip);
    static float Compound(const std::vector<const ClipTrack*>& tracks, float time);
    // A pose takes these for every channel that it mixes.
    [[gnu::always_inline]] static inline void Commit(Slot& slot);
    [[gnu::always_inline]] inline void MakeLive(int slot);

    // What a step reads comes first.
    std::vector<Slot> slots_;
    std::vector<Binding> bindings_;
    // The slots that are mixed or held, in the order of slots_: a step visits only these, however many properties
    // other clips have bound.
    std::vector<int> live_;
    // Looked up by a scan of one short, flat list, since a step binds each of its clips anew.
    std::vector<Bound> boundIndex_;
    bool liveInOrder_ = true;
    bool layerMixed_ = false;  // whether the present layer has mixed a clip
    std::vector<std::vector<const ClipTrack*>> compounds_;
    std::vector<Shared<AnimationClip>> boundClips_;  // keeps the tracks alive
    Ref<SceneObject> object_;
};

}  // namespace gloam
