// A Channel is one property of one live object or component that clips can drive. While it is held it remembers the
// value it found there, its rest, to which clips are relative and which it puts back when released.
#pragma once

#include <memory>
#include <optional>

#include "platform/animation/animation_clip.h"

namespace gloam {

class Channel {
public:
    // Nothing when the object lacks the component that the track needs.
    static std::optional<Channel> Find(const ClipTrack& track, Ref<SceneObject> part);

    bool IsSame(const Channel& other) const;
    bool Switches(Ref<SceneObject> object) const { return property_ == Property::active && part_ == object; }

    // The value that leaves the property at rest.
    float Neutral() const {
        if (ClipTrack::Multiplies(property_)) return 1;
        return ClipTrack::IsAbsolute(property_) ? rest_ : 0;
    }
    // How far apart two values are; for an angle, by the shorter way.
    float Difference(float from, float to) const {
        return property_ == Property::angle ? DeltaAngle(from, to) : to - from;
    }

    // A pose visits every channel it keys in every frame, so the steps that most visits take are kept here.
    void Hold() {
        if (!held_) Grip();
    }
    void Show(float value) {
        if (!IsAlive() || storage_ == Storage::word) return;
        Write(ClipTrack::Multiplies(property_) ? rest_ * value : value + (rest_ - Neutral()));
    }
    void Show(const Node& word);
    void Release();
    // Lets go and leaves the property as it is.
    void Drop() { held_ = false; }
    bool IsHeld() const { return held_; }

private:
    using Property = ClipTrack::Property;
    enum class Storage { real, integer, flag, word };

    void Grip();
    bool Locate(Component& component, std::string_view field);
    bool IsAlive() const { return part_ && (component_ || (!location_ && property_ != Property::enabled)); }
    float Read() const;
    void Write(float value);
    void WriteField(float value);

    Property property_ = Property::x;
    Ref<SceneObject> part_;
    Ref<Component> component_;
    FieldLocation location_;
    Storage storage_ = Storage::real;
    bool held_ = false;
    float rest_ = 0;
    std::unique_ptr<Node> restWord_;  // apart, since few channels take names and a pose visits every channel
    const Node* shownWord_ = nullptr;
};

}  // namespace gloam
