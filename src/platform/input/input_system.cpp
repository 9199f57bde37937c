/*
 * Runs the input part of a frame in a fixed order: poll the hardware, advance the devices, deal
 * out the pads, let the players read their actions, then serve a waiting rebind. Focus changes and
 * a close request reach the App last, once the players have read the frame. The action list is
 * loaded when first asked for and kept until ForgetActions, and its name index is rebuilt with it.
 */
#include "platform/input/input_system.h"

#include "platform/input/hardware.h"
#include "platform/scene/app.h"

namespace gloam {

REGISTER_SYSTEM(InputSystem, SystemOrder::kInput);

Devices& Devices::Get() {
    return SystemOf<InputSystem>().devices;
}

InputSystem::InputSystem() {
    if (!App::Options().headless) Hardware::Get().Open();
}

void InputSystem::BeginFrame() {
    // Remembered before new events are taken in, so that the App hears of focus just in frames
    // where it changed.
    const bool wasFocused = devices.focused;
    Hardware::Get().Poll();
    devices.Advance();
    ShareOutPads();
    for (InputPlayer& player : players) {
        player.NoteActiveDevice();
        player.ReadActions();
    }
    if (listening) ListenForBinding();
    if (devices.focused != wasFocused) App::SetFocus(devices.focused);
    if (devices.closeRequested) App::Quit();
}

const std::vector<InputAction>& InputSystem::Actions() {
    if (!actions_) {
        actions_ = LoadBoundActions();
        indexes_.clear();
        for (int index = 0; index < Count(*actions_); ++index) indexes_[(*actions_)[index].name] = index;
    }
    return *actions_;
}

int InputSystem::IndexOf(std::string_view action) {
    const std::vector<InputAction>& actions = Actions();
    // The guess is a hint kept between calls. It is checked by range and by name, so one that
    // outlived a reload of the actions cannot pick the wrong action.
    int& guess = guesses_.For(action);
    if (HasIndex(actions, guess) && actions[guess].name == action) return guess;
    const auto found = indexes_.find(action);
    if (found == indexes_.end()) return -1;
    return guess = found->second;
}

void InputSystem::ShareOutPads() {
    for (InputPlayer& player : players) {
        // Walks a copy, since RemovePad changes the player's pads during the loop.
        for (PadId pad : std::vector(player.Pads())) {
            if (!devices.pads.contains(pad)) player.RemovePad(pad);
        }
    }
    for (const auto& [pad, state] : devices.pads) {
        const auto holdsIt = [pad = pad](const InputPlayer& player) {
            return std::ranges::count(player.Pads(), pad) > 0;
        };
        // A pad that nobody holds goes to the player with the fewest, and a tie goes to the first:
        // with one pad against none, the second player gets it.
        if (std::ranges::none_of(players, holdsIt))
            std::ranges::min_element(players, {}, &InputPlayer::PadCount)->AddPad(pad);
    }
}

void InputSystem::ListenForBinding() {
    if (!listening) return;
    // Copied, since finishing ends the listening.
    const BindingSlot slot = listening->slot;
    const float deadline = listening->deadline;
    const auto finish = [this](bool changed) {
        // Moved out before the reset, which would destroy it, and called last, so that it may
        // start a new listening.
        const auto done = std::move(listening->done);
        listening.reset();
        devices.SwallowPresses();  // the click that is being bound must not press the button under the cursor
        if (done) done(changed);
    };
    for (const auto& [control, pad] : devices.presses) {
        if (control == Key::escape || control == PadControl::start) return finish(false);
        // A press from the wrong kind of device, or of a control without a name, is passed over
        // and the listening goes on.
        if ((control.device == DeviceType::pad) != slot.pad || control.Name().empty()) continue;
        InputBindings::Set(slot, control);
        return finish(true);
    }
    // Looked at after the presses, so a press in the very frame the time runs out still binds.
    if (Time::RealNow() > deadline) finish(false);
}

}  // namespace gloam
