// An AnimationClip says how the parts of an object change over time, and which methods to call on the way. It names
// the parts, so one clip serves every object that is built alike. docs/content/animation.md has its written form.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/animation/keyframes.h"
#include "platform/scene/scene.h"

namespace gloam {

// One property of one part over time.
struct ClipTrack {
    // Position and angle are added to the part's rest pose, scale and alpha multiply it; the others are set outright.
    enum class Property : std::uint8_t { x, y, angle, scaleX, scaleY, alpha, active, enabled, field };

    struct Word {
        float time = 0;
        Node value;
    };

    static constexpr std::string_view kEveryPart = "*";

    std::string part;  // a descendant's name, or a path that starts with one; empty for the animated object itself
    Property property = Property::x;
    const Class* component = nullptr;  // for `enabled` and `field`
    std::string field;                 // such as "color.a"
    Keyframes numbers;
    std::vector<Word> words;  // in place of numbers, for a field that takes names
    bool mirrored = false;

    static bool Multiplies(Property property) {
        return property == Property::scaleX || property == Property::scaleY || property == Property::alpha;
    }
    static bool IsAbsolute(Property property) { return property >= Property::active; }
    float NumberAt(float time) const { return Mirror(numbers.At(time)); }
    // The same, remembered for the last moment asked: a crowd of one kind is often in step, and then every member
    // shows the same moment of the same clip. The tracks that one written curve makes, as "ArmL,-ArmR.angle" or
    // "scale" do, remember it together. Clips are posed on the main thread only, like all objects.
    float NumberAtShared(float time) const {
        const ClipTrack& first = this[-curveBack_];
        if (time != first.sampledAt_) {
            first.sample_ = first.numbers.At(time);
            first.sampledAt_ = time;
        }
        return Mirror(first.sample_);
    }
    // For a track of the same clip, earlier in its list, whose numbers are the same to the bit.
    void SampleWith(const ClipTrack& first) { curveBack_ = static_cast<int>(this - &first); }
    const Node& WordAt(float time) const;

private:
    float Mirror(float value) const {
        if (!mirrored) return value;
        return Multiplies(property) ? 2 - value : -value;
    }

    // How many places back in the clip's tracks lies the one whose samples this one reads: tracks are held side by
    // side, and copied only with their clip.
    int curveBack_ = 0;
    mutable float sampledAt_ = std::numeric_limits<float>::quiet_NaN();
    mutable float sample_ = 0;
};

struct ClipEvent {
    float time = 0;
    std::string method;
    std::vector<Node> args;

    // Calls the method on the object's components.
    void Send(Ref<SceneObject> receiver) const;
};

class AnimationClip : public Asset {
public:
    float Length() const { return length_; }
    bool Loops() const { return loop_; }
    const std::vector<ClipTrack>& Tracks() const { return tracks_; }
    // In order of time.
    const std::vector<ClipEvent>& Events() const { return events_; }

    // The times below are seconds of play, which go on counting past the end.

    // The moment of the clip that shows after so long.
    float Wrap(float time) const;
    // The events in (from, to], lap after lap. Play begins at a `from` of kBeforeStart.
    std::vector<const ClipEvent*> EventsBetween(float from, float to) const;
    static constexpr float kBeforeStart = -1;
    // How far the clip has carried its object: forward, and to the left.
    Vec2 TravelAt(float time) const;
    // False for most clips, which stay in place; then TravelAt() is zero throughout.
    bool Travels() const { return !forward_.IsEmpty() || !leftward_.IsEmpty(); }

    void OnLoad(ByteSpan blob) override;
    void Validate() const override;

private:
    friend class ClipReader;
    REFLECTED;

    Node authoredTimes_, authoredTracks_, authoredEvents_;
    float length_ = 0;
    bool loop_ = false;
    std::vector<ClipTrack> tracks_;
    std::vector<ClipEvent> events_;
    Keyframes forward_, leftward_;
};

}  // namespace gloam
