// Opens each frame: takes in the device events, shares out the pads and works out the players' actions.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "platform/common/name_guesses.h"
#include "platform/input/devices.h"
#include "platform/input/input_bindings.h"
#include "platform/input/input_map.h"
#include "platform/input/input_player.h"
#include "platform/scene/system.h"

namespace gloam {

class InputSystem : public System {
public:
    struct Listening {
        BindingSlot slot;
        std::function<void(bool changed)> done;
        float deadline = 0;
    };

    InputSystem();

    void BeginFrame() override;
    void OnSceneUnloaded() override { listening.reset(); }
    void OnQuit() override { listening.reset(); }

    // The map with the stored changes, worked out on first use.
    const std::vector<InputAction>& Actions();
    // -1 when there is none.
    int IndexOf(std::string_view action);
    void ForgetActions() { actions_.reset(); }

    Devices devices;
    std::array<InputPlayer, InputPlayer::kCount> players{InputPlayer(0), InputPlayer(1)};
    std::optional<Listening> listening;

private:
    void ShareOutPads();
    void ListenForBinding();

    struct NameHash : std::hash<std::string_view> {
        using is_transparent = void;
    };

    std::optional<std::vector<InputAction>> actions_;
    // Code reads actions by name, dozens of times a frame.
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> indexes_;
    NameGuesses<10> guesses_;
};

// The authored actions with the player's stored changes.
std::vector<InputAction> LoadBoundActions();

}  // namespace gloam
