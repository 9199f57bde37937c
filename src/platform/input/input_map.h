// The authored list of actions and their default controls. The one in use is the asset named "controls".
#pragma once

#include <string>
#include <vector>

#include "platform/input/controls.h"
#include "platform/scene/scene.h"

namespace gloam {

struct InputAction {
    std::string name;
    // The first of a device's controls is its main one, which the player can change.
    std::vector<InputControl> controls;
    std::vector<InputControl> negative;  // makes it an axis
    // Actions of one group never share a main control.
    std::string group;
};

class InputMap : public Asset {
public:
    std::vector<InputAction> actions;

    void Validate() const override;
};

}  // namespace gloam
