// The input service: turns the devices into one snapshot per local player.
#pragma once

#include "game/player/input_data.h"
#include "platform/scene/scene.h"

namespace gloam {

class KeyBinding : public Component {
public:
    enum class SplitScreenMod { SinglePlayer, TwoGamepads, KeyboardAndGamepad };

    static inline Ref<KeyBinding> Instance;

    int lastActivePlayer = 0;

    // TODO(player): all of the snapshots; only the buttons that answer screens are read so far.
    gloam::InputData& InputData(int index) { return inputData_.at(index); }
    gloam::InputData& InputData() { return InputData(lastActivePlayer); }

    // TODO(player): follow the pads and the second player.
    bool isGamepad() const { return false; }
    int activePlayersCount() const { return 1; }
    SplitScreenMod splitScreenMod() const { return SplitScreenMod::SinglePlayer; }
    bool IsSplitScreen() const { return splitScreenMod() != SplitScreenMod::SinglePlayer; }

    // TODO(player): switch the players' input on and off.
    void ActivatePlayer(int /*index*/, bool /*active*/) {}
    void AutoAddSecondPlayer() {}
    void ActivatePlayerOnly(int /*index*/) {}
    void ActivatePlayersAll(bool /*value*/) {}

    // TODO(player): rumble.
    static void Vibrate(float /*intensity*/, float /*time*/, bool /*UI*/) {}

    void OnEnable() override { Instance = this; }
    void OnFrame() override;

private:
    std::array<gloam::InputData, 2> inputData_;
};

}  // namespace gloam
