/*
 * Turns the state of the devices into named actions for each player. ReadActions merges the
 * controls of every action and writes the results to actions_, where the public queries find them
 * through StateOf by the action's index in InputSystem. NoteActiveDevice remembers what the player
 * used last, and AddPad takes a pad from all players before handing it to its new owner.
 */
#include "platform/input/input_player.h"

#include "platform/input/input_system.h"

namespace gloam {
namespace {

// What a list of controls comes to on one player's devices.
ControlState Combine(const std::vector<InputControl>& controls, const InputPlayer& player) {
    const Devices& devices = Devices::Get();
    ControlState sum;
    // The strongest value wins and nothing is added up: 0.4 from a stick and 1 from a key give 1.
    // wentUp is left out, since letting go of one control does not end an action that another
    // still holds.
    const auto add = [&](const ControlState& state) {
        sum.value = std::max(sum.value, state.value);
        sum.held |= state.held;
        sum.wentDown |= state.wentDown;
    };
    for (InputControl control : controls) {
        if (control.device == DeviceType::pad) {
            for (PadId pad : player.Pads()) add(devices.State(control, pad));
        } else if (player.Index() == 0 && !(control.device == DeviceType::keyboard && devices.textEntry)) {
            add(devices.State(control));
        }
    }
    return sum;
}

}  // namespace

InputPlayer& InputPlayer::Get(int index) {
    return SystemOf<InputSystem>().players.at(static_cast<std::size_t>(index));
}

// clang-format off
float InputPlayer::Axis(std::string_view action) const { return StateOf(action).axis; }
bool InputPlayer::IsHeld(std::string_view action) const { return StateOf(action).held; }
bool InputPlayer::WentDown(std::string_view action) const { return StateOf(action).wentDown; }
bool InputPlayer::WentUp(std::string_view action) const { return StateOf(action).wentUp; }
// clang-format on

InputPlayer::ActionState InputPlayer::StateOf(std::string_view action) const {
    const int index = SystemOf<InputSystem>().IndexOf(action);
    if (index < 0) Log::Error("There is no input action '{0}'", action);
    // actions_ gets its size in ReadActions, so an action can be known to InputSystem and still
    // lie beyond its end. It then reads as at rest.
    return index >= 0 && index < Count(actions_) ? actions_[index] : ActionState{};
}

void InputPlayer::AddPad(PadId pad) {
    if (!Devices::Get().pads.contains(pad) || std::ranges::count(pads_, pad) > 0) return;
    for (InputPlayer& player : SystemOf<InputSystem>().players) player.RemovePad(pad);
    pads_.push_back(pad);
}

void InputPlayer::RemovePad(PadId pad) {
    std::erase(pads_, pad);
    // Forgetting the device along with its pad keeps LastActivePad from naming one the player no
    // longer has.
    if (lastPad_ != pad) return;
    lastPad_ = kNoPad;
    lastDevice_ = DeviceType::none;
}

void InputPlayer::NoteActiveDevice() {
    const Devices& devices = Devices::Get();
    const auto note = [this](DeviceType device, PadId pad) {
        lastDevice_ = device;
        lastPad_ = pad;
    };
    // Later notes overwrite earlier ones: a press outranks mouse movement, which outranks a touch,
    // and the last press in the list decides.
    if (index_ == 0 && !devices.touches.empty()) note(DeviceType::touch, kNoPad);
    if (index_ == 0 && devices.mouseDelta != Vec2()) note(DeviceType::mouse, kNoPad);
    for (const auto& [control, pad] : devices.presses) {
        if (pad == kNoPad ? index_ == 0 : std::ranges::count(pads_, pad) > 0) note(control.device, pad);
    }
}

// An action begins only with a press. So the key that ends text entry or a rebinding raises nothing while it stays
// down.
void InputPlayer::ReadActions() {
    InputSystem& system = SystemOf<InputSystem>();
    const std::vector<InputAction>& actions = system.Actions();
    actions_.resize(actions.size());
    // Keyboard and mouse are the first player's; another one without a pad has nothing to read.
    const bool deaf = system.listening || (index_ != 0 && pads_.empty());
    for (std::size_t index = 0; index < actions.size(); ++index) {
        const ControlState positive = deaf ? ControlState{} : Combine(actions[index].controls, *this);
        const ControlState negative = deaf ? ControlState{} : Combine(actions[index].negative, *this);
        ActionState& state = actions_[index];
        // Opposite halves cancel out, so 1 against 0.25 leaves 0.75. Unlike held, the axis needs
        // no fresh press.
        state.axis = positive.value - negative.value;
        // At this point held is still last frame's value, so the order of these lines matters.
        // Pressing a second control of an action already held does not start it again.
        state.wentDown = positive.wentDown && !state.held;
        const bool active = state.held || state.wentDown;
        state.held = active && positive.held;
        // A press shorter than a frame arrives with wentDown set and held clear, so the action
        // goes down and up at once. An action held when listening begins is released here too.
        state.wentUp = active && !positive.held;
    }
}

}  // namespace gloam
