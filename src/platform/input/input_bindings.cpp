/*
 * Lays the player's own bindings over the authored ones. LoadBoundActions copies the actions of
 * the asset and applies the stored changes slot by slot, and Get looks up controls in the list
 * that InputSystem provides. Set and ResetToDefaults change the store first and call ForgetActions
 * last. Listen merely leaves a request in InputSystem.
 */
#include "platform/input/input_bindings.h"

#include "platform/input/input_system.h"
#include "platform/storage/key_value_store.h"

namespace gloam {
namespace {

constexpr float kListenSeconds = 5;
constexpr std::string_view kUnbound = "none";

std::string StoredKey(const BindingSlot& slot) {
    // For example, the negative pad slot of an action called move is stored under
    // binding.move.pad.negative. Changing this pattern would orphan the bindings players have
    // already saved.
    return Format("binding.{0}.{1}{2}", slot.action, slot.pad ? "pad" : "keys", slot.negative ? ".negative" : "");
}

std::vector<BindingSlot> SlotsOf(const InputAction& action) {
    std::vector<BindingSlot> slots{{action.name, false, false}, {action.name, true, false}};
    if (!action.negative.empty()) slots.insert(slots.end(), {{action.name, false, true}, {action.name, true, true}});
    return slots;
}

bool Fits(InputControl control, const BindingSlot& slot) {
    return (control.device == DeviceType::pad) == slot.pad;
}

// The main control is the first in the list that fits the slot's device, so keyboard and pad
// controls may be mixed in any order.
auto MainControl(auto& controls, const BindingSlot& slot) {
    return std::ranges::find_if(controls, [&](InputControl control) { return Fits(control, slot); });
}

// A stored name that means nothing, or a control of the wrong device, leaves the default.
void ApplyStored(InputAction& action, const BindingSlot& slot) {
    const auto name = KeyValueStore::Main().Get<std::string>(StoredKey(slot), "");
    const std::optional<InputControl> stored = InputControl::Parse(name);
    std::vector<InputControl>& controls = slot.negative ? action.negative : action.controls;
    // Unbinding removes all the controls of that device, whereas a stored control takes the place
    // of the main one only.
    if (name == kUnbound) std::erase_if(controls, [&](InputControl control) { return Fits(control, slot); });
    if (!stored || !Fits(*stored, slot)) return;
    if (const auto main = MainControl(controls, slot); main != controls.end()) controls.erase(main);
    // With Space, pad A and Enter as defaults and E stored for the keys, Space is dropped and the
    // list becomes E, pad A, Enter.
    controls.insert(controls.begin(), *stored);
}

const InputAction& ActionOf(const BindingSlot& slot) {
    InputSystem& system = SystemOf<InputSystem>();
    const int index = system.IndexOf(slot.action);
    if (index < 0) throw std::invalid_argument(Format("There is no input action '{0}'", slot.action));
    return system.Actions()[index];
}

void Store(const BindingSlot& slot, InputControl control) {
    // An empty control is written down as unbound and not erased, because erasing the key is how
    // ResetToDefaults brings the default back.
    KeyValueStore::Main().Set(StoredKey(slot), control ? control.Name() : std::string(kUnbound));
}

}  // namespace

std::vector<InputAction> LoadBoundActions() {
    const Shared<InputMap> map = Content::Load<InputMap>("controls");
    // This is a copy, so the changes below leave the authored defaults in the shared asset
    // untouched. Without the asset the list is empty.
    std::vector<InputAction> actions = map ? map->actions : std::vector<InputAction>();
    for (InputAction& action : actions) {
        for (const BindingSlot& slot : SlotsOf(action)) ApplyStored(action, slot);
    }
    return actions;
}

InputControl InputBindings::Get(const BindingSlot& slot) {
    const std::vector<InputControl>& controls = slot.negative ? ActionOf(slot).negative : ActionOf(slot).controls;
    const auto main = MainControl(controls, slot);
    return main == controls.end() ? InputControl() : *main;
}

void InputBindings::Set(const BindingSlot& slot, InputControl control) {
    InputSystem& system = SystemOf<InputSystem>();
    const std::string& group = ActionOf(slot).group;
    for (const InputAction& action : system.Actions()) {
        // Clearing a slot takes nothing from other actions, and actions without a group may share
        // a control.
        if (!control || group.empty() || action.group != group) continue;
        for (const BindingSlot& rival : SlotsOf(action)) {
            // If Jump has Space and Fire has F in one group, giving Space to Fire stores F for
            // Jump.
            if (Get(rival) == control) Store(rival, Get(slot));
        }
    }
    Store(slot, control);
    system.ForgetActions();
}

void InputBindings::ResetToDefaults() {
    InputSystem& system = SystemOf<InputSystem>();
    for (const InputAction& action : system.Actions()) {
        for (const BindingSlot& slot : SlotsOf(action)) KeyValueStore::Main().Erase(StoredKey(slot));
    }
    system.ForgetActions();
}

void InputBindings::Listen(const BindingSlot& slot, std::function<void(bool changed)> done) {
    // Called for its check alone: an unknown action throws here, before any listening begins.
    ActionOf(slot);
    // A second call replaces the first, whose callback is then dropped without being called.
    SystemOf<InputSystem>().listening = {slot, std::move(done), Time::RealNow() + kListenSeconds};
}

bool InputBindings::IsListening() {
    return SystemOf<InputSystem>().listening.has_value();
}

void InputBindings::StopListening() {
    SystemOf<InputSystem>().listening.reset();
}

}  // namespace gloam
