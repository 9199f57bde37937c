// A component that is on its class's list for as long as it is enabled, so that drawing never walks the scene.
#pragma once

#include <ranges>
#include <vector>

#include "platform/scene/scene.h"

namespace gloam {

template <class T>
class Listed : public Component {
public:
    ~Listed() override { Unlist(); }

    // In the order of enabling.
    static std::vector<T*> All() {
        std::vector<T*> all;
        for (Listed* each : List()) all.push_back(static_cast<T*>(each));
        return all;
    }
    // The same list, live and without a copy, for a hot loop that enables and disables nothing.
    static auto Live() {
        return List() | std::views::transform([](Listed* each) { return static_cast<T*>(each); });
    }

    void OnEnable() override {
        if (!listed_) List().push_back(this);
        listed_ = true;
    }
    void OnDisable() override { Unlist(); }

private:
    // Never destroyed: components may outlive the statics.
    static std::vector<Listed*>& List() {
        static auto& list = *new std::vector<Listed*>;
        return list;
    }

    void Unlist() {
        if (listed_) std::erase(List(), this);
        listed_ = false;
    }

    bool listed_ = false;
};

}  // namespace gloam
