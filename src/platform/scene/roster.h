// The components that get one callback of the loop: by their class's order, then in the order they were enabled.
// Internal to the scene layer.
#pragma once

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

    // Those who join meanwhile wait for the next visit. Tells whether anyone was called.
    bool Visit();

private:
    int& PlaceOf(Component& component) const { return component.rosterPlaces_[static_cast<int>(callback_)]; }
    void CloseGaps(std::vector<Component*>& members) const;

    Callback callback_;
    void (Component::*method_)();
    // Leaving makes a gap, so that a visit in progress keeps its place.
    std::map<int, std::vector<Component*>> byOrder_;
    bool hasGaps_ = false;
};

}  // namespace gloam
