// A Channel is one property of one live object or component that clips can drive. While it is held it remembers the
// value it found there, its rest, to which clips are relative and which it puts back when released.
#pragma once

#include <cstdint>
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
    [[gnu::always_inline]] void Show(float value) {
        if (!IsAlive() || storage_ == Storage::word) return;
        Write(ClipTrack::Multiplies(property_) ? rest_ * value : value + (rest_ - Neutral()));
    }
    void Show(const Node& word);
    // A name that a clip has chosen, shown by ShowChosen() in place of numbers from then on.
    void Choose(const Node& word);
    bool HasChosen() const { return chosen_; }
    void ShowChosen() { Show(*field_->chosenWord); }
    void Release();
    // Lets go and leaves the property as it is.
    void Drop() { held_ = false; }
    bool IsHeld() const { return held_; }

private:
    using Property = ClipTrack::Property;
    enum class Storage : std::uint8_t { real, integer, flag, word };
    static constexpr float kSwitchLevel = 0.5f;
    // What only the properties of components take. Most channels move parts, so this lies apart.
    struct Field {
        Ref<Component> component;
        FieldLocation location;
        std::unique_ptr<Node> restWord;
        const Node* shownWord = nullptr;
        const Node* chosenWord = nullptr;
    };

    void Grip();
    bool Locate(Component& component, std::string_view field);
    // Without a Field the channel needs only its part: it moves the part or switches it.
    bool IsAlive() const {
        return part_ && (!field_ || field_->component || (!field_->location && property_ != Property::enabled));
    }
    float Read() const;
    // A pose writes every channel that it mixes, in every frame.
    [[gnu::always_inline]] inline void Write(float value);
    void WriteField(float value);

    // A whole channel fits in half a cache line. Game code that showing a value runs may bind further channels and
    // move this one, so nothing here is touched after such a call but the Field, which stays where it is.
    Ref<SceneObject> part_;
    float rest_ = 0;
    Property property_ = Property::x;
    Storage storage_ = Storage::real;
    bool held_ = false;
    bool chosen_ = false;
    std::unique_ptr<Field> field_;
};

// Only what changes is written. A pose writes many of the part's own numbers, so these are compared where they lie.
inline void Channel::Write(float value) {
    SceneObject& part = *part_.Get();
    if (property_ == Property::x || property_ == Property::y) {
        Vec3 position = part.LocalPosition();
        float& number = property_ == Property::x ? position.x : position.y;
        if (std::exchange(number, value) != value) part.SetLocalPosition(position);
    } else if (property_ == Property::scaleX || property_ == Property::scaleY) {
        Vec3 scale = part.LocalScale();
        float& number = property_ == Property::scaleX ? scale.x : scale.y;
        if (std::exchange(number, value) != value) part.SetLocalScale(scale);
    } else if (property_ == Property::angle) {
        if (part.LocalAngle() != value) part.SetLocalAngle(value);
    } else if (value != Read()) {
        if (property_ == Property::active) return part.SetActive(value >= kSwitchLevel);
        if (property_ == Property::enabled) return field_->component->SetEnabled(value >= kSwitchLevel);
        WriteField(value);
    }
}

}  // namespace gloam
