/*
 * Ties a clip's track to the live value it drives. Find locates the value, Grip records its rest
 * when Hold first takes the channel, the Show methods write to it, and Release shows the rest
 * again. Numbers, flags and integers all pass through as floats, while a field of another type is
 * read and written as a Node by its reflected type.
 */
#include "platform/animation/channel.h"

namespace gloam {

std::optional<Channel> Channel::Find(const ClipTrack& track, Ref<SceneObject> part) {
    Channel channel;
    channel.property_ = track.property;
    channel.part_ = part;
    if (track.property == Property::alpha) {
        channel.field_ = std::make_unique<Field>();
        // The field name is the outer loop, so an "alpha" on any component is preferred to a
        // "color.a" on an earlier one.
        for (const std::string_view field : {"alpha", "color.a"}) {
            for (const auto& component : part->ComponentList()) {
                if (channel.Locate(*component, field)) return channel;
            }
        }
        return std::nullopt;
    }
    if (track.component || track.property == Property::enabled || track.property == Property::field) {
        channel.field_ = std::make_unique<Field>();
    }
    if (track.component) {
        channel.field_->component = part->GetComponent(track.component->name);
        if (!channel.field_->component) return std::nullopt;
        if (track.property == Property::field) channel.Locate(*channel.field_->component, track.field);
    }
    return channel;
}

bool Channel::Locate(Component& component, std::string_view field) {
    FieldLocation& location = field_->location;
    location = LocateField(component.GetClass(), component.Instance(), field);
    if (!location) return false;
    field_->component = &component;
    const std::type_info& type = *location.field->id;
    // Types are matched exactly, so a string or an enum, for example, is handled as a word.
    storage_ = type == typeid(float)  ? Storage::real
               : type == typeid(int)  ? Storage::integer
               : type == typeid(bool) ? Storage::flag
                                      : Storage::word;
    return true;
}

bool Channel::IsSame(const Channel& other) const {
    // An empty Field stands in for a missing one, so channels that only move a part compare by
    // property and part alone.
    static const Field kNone;
    const Field& mine = field_ ? *field_ : kNone;
    const Field& theirs = other.field_ ? *other.field_ : kNone;
    return property_ == other.property_ && part_ == other.part_ && mine.component == theirs.component &&
           mine.location.address == theirs.location.address;
}

void Channel::Grip() {
    // A dead target leaves held_ false, so the next Hold tries again.
    if (!IsAlive()) return;
    held_ = true;
    if (storage_ == Storage::word) {
        field_->restWord = std::make_unique<Node>(field_->location.field->type().Write(field_->location.address));
        // The field may have changed since a word was last shown, so the next Show must write even
        // if it gets that same word.
        field_->shownWord = nullptr;
    } else {
        rest_ = Read();
    }
}

void Channel::Choose(const Node& word) {
    if (!field_) field_ = std::make_unique<Field>();
    // Only the address is kept, so the word must outlive its use here.
    field_->chosenWord = &word;
    chosen_ = true;
}

void Channel::Show(const Node& word) {
    // Words are compared by address, not by content: showing the same Node again costs nothing,
    // but an equal text in another Node is written.
    if (!IsAlive() || field_->shownWord == &word) return;
    Field& field = *field_;
    field.shownWord = &word;
    field.location.field->type().Read(field.location.address, word, {.holder = part_.Get()});
    field.component->OnFieldsChanged();
}

void Channel::Release() {
    // Clearing held_ first makes a second release do nothing.
    if (!std::exchange(held_, false)) return;
    if (storage_ == Storage::word) {
        Show(*field_->restWord);
    } else {
        // Show turns the neutral value back into the rest. For an x that rested at 3 it is 0,
        // giving 0 + (3 - 0) = 3; for a scale that rested at 2 it is 1, giving 2 * 1 = 2.
        Show(Neutral());
    }
}

float Channel::Read() const {
    switch (property_) {
        case Property::x: return part_->LocalPosition().x;
        case Property::y: return part_->LocalPosition().y;
        case Property::angle: return part_->LocalAngle();
        case Property::scaleX: return part_->LocalScale().x;
        case Property::scaleY: return part_->LocalScale().y;
        // This is the object's own switch, whatever its parents' state, because that is what
        // SetActive must restore.
        case Property::active: return part_->ActiveSelf();
        case Property::enabled: return field_->component->Enabled();
        case Property::alpha:
        case Property::field: break;
    }
    const void* address = field_->location.address;
    if (storage_ == Storage::flag) return *static_cast<const bool*>(address);
    if (storage_ == Storage::integer) return static_cast<float>(*static_cast<const int*>(address));
    return *static_cast<const float*>(address);
}

void Channel::WriteField(float value) {
    Field& field = *field_;
    // Mixed values can fall between those the field can hold: a flag is true from 0.5 up, and an
    // integer takes the nearest, so 2.7 becomes 3.
    if (storage_ == Storage::flag) {
        *static_cast<bool*>(field.location.address) = value >= kSwitchLevel;
    } else if (storage_ == Storage::integer) {
        *static_cast<int*>(field.location.address) = RoundToInt(value);
    } else {
        *static_cast<float*>(field.location.address) = value;
    }
    // The value was written straight to memory, so the component has to be told.
    field.component->OnFieldsChanged();
}

}  // namespace gloam
