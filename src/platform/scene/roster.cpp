/*
 * Keeps the components that override one callback, grouped by the order of their class, and calls
 * them in Visit. Each listed component knows its index, negative when it is not listed, so Remove
 * needs no search. Remove only blanks the entry, which lets a callback remove components during a
 * pass; the next Visit or GiveBackRoom closes the gaps.
 */
#include "platform/scene/roster.h"

namespace gloam {

void Roster::Add(Component& component) {
    if (!component.Overrides(callback_)) return;
    Members& members = byOrder_[component.class_->order];
    PlaceOf(component) = static_cast<int>(members.components.size());
    members.components.push_back(&component);
    members.resting.push_back(false);
}

void Roster::Remove(Component& component) {
    if (PlaceOf(component) < 0) return;
    byOrder_[component.class_->order].components[std::exchange(PlaceOf(component), -1)] = nullptr;
    hasGaps_ = true;
}

void Roster::SetResting(Component& component, bool resting) {
    if (PlaceOf(component) >= 0) byOrder_[component.class_->order].resting[PlaceOf(component)] = resting;
}

bool Roster::Visit() {
    if (std::exchange(hasGaps_, false)) {
        for (auto& [order, members] : byOrder_) CloseGaps(members);
    }
    bool called = false;
    for (auto& [order, members] : byOrder_) {
        // The count is taken beforehand: what a callback adds to this group waits for the next
        // pass.
        for (std::size_t i = 0, count = members.components.size(); i < count; ++i) {
            if (members.resting[i]) continue;
            Component* component = members.components[i];
            if (!component) continue;
            if (callback_ == Callback::FirstFrame) {
                // Removed before the call, so it gets its first frame once; other callbacks skip
                // it until then.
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

// Must not run during Visit, whose indices and count would no longer fit the shortened lists.
void Roster::GiveBackRoom() {
    for (auto& [order, members] : byOrder_) {
        if (hasGaps_) CloseGaps(members);
        members.components.shrink_to_fit();
        members.resting.shrink_to_fit();
    }
    hasGaps_ = false;
}

// [A, null, C] becomes [A, C]: C takes its resting flag along and its place changes from 2 to 1.
void Roster::CloseGaps(Members& members) const {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < members.components.size(); ++i) {
        if (!members.components[i]) continue;
        members.components[kept] = members.components[i];
        members.resting[kept] = members.resting[i];
        PlaceOf(*members.components[kept]) = static_cast<int>(kept);
        ++kept;
    }
    members.components.resize(kept);
    members.resting.resize(kept);
}

}  // namespace gloam
