/*
 * Describes the input map to the reflection system, so that actions and their controls can be read
 * from data, and rejects a map that lists an action twice.
 */
#include "platform/input/input_map.h"

#include <set>

namespace gloam {

REFLECT_ENUM(DeviceType, none, keyboard, mouse, pad, touch);

REFLECT(InputControl) {
    FIELDS(device, code);
    // Lets data give a control by its name alone, without spelling out device and code; an unknown
    // name fails at its node.
    type.Shorthand([](InputControl& control, const Node& node) {
        const std::optional<InputControl> named = InputControl::Parse(node.AsText());
        if (!named) node.Fail(Format("there is no control '{0}'", node.AsText()));
        control = *named;
        return true;
    });
}

REFLECT(InputAction) {
    FIELDS(name, controls, negative, group);
}

REFLECT(InputMap, Asset) {
    FIELDS(actions);
}

void InputMap::Validate() const {
    std::set<std::string> names;
    for (const InputAction& action : actions) {
        if (!names.insert(action.name).second) throw DataError(Format("the action '{0}' is listed twice", action.name));
    }
}

}  // namespace gloam
