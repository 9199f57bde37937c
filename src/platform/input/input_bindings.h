// Which controls raise which action: the authored InputMap with the player's own changes, kept in the key-value store.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/input/controls.h"

namespace gloam {

// One cell of the key-binding page.
struct BindingSlot {
    std::string action;
    bool pad = false;       // the pad's binding, or else that of the keyboard and mouse
    bool negative = false;  // the left or down half of an axis
};

class InputBindings {
public:
    // The slot's main control; false when it has none.
    static InputControl Get(const BindingSlot& slot);
    // Stores the change. An action of the same group that had this control gets the slot's old one in exchange.
    static void Set(const BindingSlot& slot, InputControl control);
    static void ResetToDefaults();

    // Binds the next control pressed. Escape, the pad's Start or five seconds without a press cancel.
    // No action is raised meanwhile, nor by that press.
    static void Listen(const BindingSlot& slot, std::function<void(bool changed)> done);
    static bool IsListening();
    // Does not call `done`.
    static void StopListening();
};

}  // namespace gloam
