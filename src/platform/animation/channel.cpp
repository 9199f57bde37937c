#include "platform/animation/channel.h"

namespace gloam {
namespace {

constexpr float kSwitchLevel = 0.5f;

}  // namespace

std::optional<Channel> Channel::Find(const ClipTrack& track, Ref<SceneObject> part) {
    Channel channel;
    channel.property_ = track.property;
    channel.part_ = part;
    if (track.property == Property::alpha) {
        for (const std::string_view field : {"alpha", "color.a"}) {
            for (const auto& component : part->ComponentList()) {
                if (channel.Locate(*component, field)) return channel;
            }
        }
        return std::nullopt;
    }
    if (track.component) {
        channel.component_ = part->GetComponent(track.component->name);
        if (!channel.component_) return std::nullopt;
        if (track.property == Property::field) channel.Locate(*channel.component_, track.field);
    }
    return channel;
}

bool Channel::Locate(Component& component, std::string_view field) {
    location_ = LocateField(component.GetClass(), component.Instance(), field);
    if (!location_) return false;
    component_ = &component;
    const std::type_info& type = *location_.field->id;
    storage_ = type == typeid(float)  ? Storage::real
               : type == typeid(int)  ? Storage::integer
               : type == typeid(bool) ? Storage::flag
                                      : Storage::word;
    return true;
}

bool Channel::IsSame(const Channel& other) const {
    return property_ == other.property_ && part_ == other.part_ && component_ == other.component_ &&
           location_.address == other.location_.address;
}

void Channel::Grip() {
    if (!IsAlive()) return;
    held_ = true;
    if (storage_ == Storage::word) {
        restWord_ = std::make_unique<Node>(location_.field->type().Write(location_.address));
        shownWord_ = nullptr;
    } else {
        rest_ = Read();
    }
}

void Channel::Show(const Node& word) {
    if (!IsAlive() || shownWord_ == &word) return;
    shownWord_ = &word;
    location_.field->type().Read(location_.address, word, {.holder = part_.Get()});
    component_->OnFieldsChanged();
}

void Channel::Release() {
    if (!std::exchange(held_, false)) return;
    if (storage_ == Storage::word) {
        Show(*restWord_);
    } else {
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
        case Property::active: return part_->ActiveSelf();
        case Property::enabled: return component_->Enabled();
        case Property::alpha:
        case Property::field: break;
    }
    if (storage_ == Storage::flag) return *static_cast<const bool*>(location_.address);
    if (storage_ == Storage::integer) return static_cast<float>(*static_cast<const int*>(location_.address));
    return *static_cast<const float*>(location_.address);
}

// Only what changes is written. A pose writes many of the part's own numbers, so these are compared where they lie.
void Channel::Write(float value) {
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
        if (property_ == Property::enabled) return component_->SetEnabled(value >= kSwitchLevel);
        WriteField(value);
    }
}

void Channel::WriteField(float value) {
    if (storage_ == Storage::flag) {
        *static_cast<bool*>(location_.address) = value >= kSwitchLevel;
    } else if (storage_ == Storage::integer) {
        *static_cast<int*>(location_.address) = RoundToInt(value);
    } else {
        *static_cast<float*>(location_.address) = value;
    }
    component_->OnFieldsChanged();
}

}  // namespace gloam
