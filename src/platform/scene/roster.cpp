#include "platform/scene/roster.h"

namespace gloam {

void Roster::Add(Component& component) {
    if (!component.Overrides(callback_)) return;
    std::vector<Component*>& members = byOrder_[component.class_->order];
    PlaceOf(component) = static_cast<int>(members.size());
    members.push_back(&component);
}

void Roster::Remove(Component& component) {
    if (PlaceOf(component) < 0) return;
    byOrder_[component.class_->order][std::exchange(PlaceOf(component), -1)] = nullptr;
    hasGaps_ = true;
}

bool Roster::Visit() {
    if (std::exchange(hasGaps_, false)) {
        for (auto& [order, members] : byOrder_) CloseGaps(members);
    }
    bool called = false;
    for (auto& [order, members] : byOrder_) {
        for (std::size_t i = 0, count = members.size(); i < count; ++i) {
            Component* component = members[i];
            if (!component) continue;
            if (callback_ == Callback::FirstFrame) {
                Remove(*component);
                component->hadFirstFrame_ = true;
            }
            if (!component->hadFirstFrame_) continue;
            component->Guarded([&] { (component->*method_)(); });
            called = true;
        }
    }
    return called;
}

void Roster::CloseGaps(std::vector<Component*>& members) const {
    std::erase(members, nullptr);
    for (std::size_t i = 0; i < members.size(); ++i) PlaceOf(*members[i]) = static_cast<int>(i);
}

}  // namespace gloam
