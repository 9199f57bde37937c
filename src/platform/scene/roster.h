// The components that get one callback of the loop: by their class's order, then in the order they were enabled.
// Internal to the scene layer.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "platform/scene/component.h"

namespace gloam {

class Roster {
public:
    Roster(Callback callback, void (Component::*method)()) : callback_(callback), method_(method) {}

    // Both do nothing for a component that does not override the callback.
    void Add(Component& component);
    void Remove(Component& component);
    // A resting member keeps its place but is passed by, without its memory being touched, until it is woken or
    // enabled again.
    void SetResting(Component& component, bool resting);

    // Those who join meanwhile wait for the next visit. Tells whether anyone was called.
    bool Visit();
    // Between scenes: gives back the room that the largest scene's members needed. The order stays as it was.
    void GiveBackRoom();

private:
    struct Members {
        std::vector<Component*> components;
        std::vector<std::uint8_t> resting;  // beside each member
    };

    int& PlaceOf(Component& component) const { return component.rosterPlaces_[static_cast<int>(callback_)]; }
    void CloseGaps(Members& members) const;

    Callback callback_;
    void (Component::*method_)();
    // Leaving makes a gap, so that a visit in progress keeps its place.
    std::map<int, Members> byOrder_;
    bool hasGaps_ = false;
};

}  // namespace gloam
