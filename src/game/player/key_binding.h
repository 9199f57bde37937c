// The input service: turns the named actions into one snapshot per local player each frame, shares the pads between
// two players, hides an idle cursor and takes the rumble requests. Every scene has one; who plays, and with what,
// carries over from scene to scene.
#pragma once

#include "game/player/input_data.h"
#include "game/player/key_icon_data.h"
#include "platform/input/input_player.h"
#include "platform/scene/scene.h"

namespace gloam {

class KeyBinding : public Component {
public:
    enum class GamepadType { XBox, PS4, Switch };
    enum class SplitScreenMod { SinglePlayer, TwoGamepads, KeyboardAndGamepad };

    static inline Ref<KeyBinding> Instance;

    std::string saveData;
    int lastActivePlayer = 0;
    GamepadType activeGamepadType = GamepadType::XBox;

    gloam::InputData& InputData(int index) { return inputData_.at(index); }
    gloam::InputData& InputData() { return InputData(lastActivePlayer); }
    static InputPlayer& GetPlayer(int index = 0) { return InputPlayer::Get(index); }
    static Vec2 MousePosition() { return Input::MousePosition(); }

    // Whether a pad drives the game.
    bool isGamepad() const { return isGamepad_ && GetPlayer(lastActivePlayer).PadCount() > 0; }
    static bool UsesGamepad() { return Instance && Instance->isGamepad(); }
    void SetIsGamepad(bool value) { isGamepad_ = value; }
    void ForcedEnableGamepad(bool enabled);
    void ForcedUpdateAllIcons();
    // How a text names a face button.
    static std::string GetButtonTitle(KeyIconData::KeyID id);

    // Who takes part (key_binding_players.cpp)
    static int playersCount() { return InputPlayer::kCount; }
    static int activePlayersCount() { return activePlayers_; }
    static SplitScreenMod splitScreenMod() { return splitScreenMod_; }
    static void SetSplitScreenMod(SplitScreenMod mode) { splitScreenMod_ = mode; }
    static bool IsSplitScreen() { return splitScreenMod_ != SplitScreenMod::SinglePlayer; }
    static bool canConnectPlayer();
    void AddPlayer();
    void RemovePlayer();
    // Makes the keyboard player's pad the second player, or gives it back. The caller adds or removes the player.
    void TrySetGamepadAsSecondPlayer();
    // Finds a device for the second hero of a restored floor.
    void AutoAddSecondPlayer();
    // Drops a second player whose pad is gone.
    void CheckSecondPlayer();

    // Whose input is read. Outside split screen it is always the first player's, whatever the arguments.
    void ActivatePlayer(int index, bool active);
    void ActivatePlayerOnly(int index);
    void ActivatePlayersAll(bool value);

    // The player's setting decides the strength, not `intensity`.
    static void Vibrate(float intensity, float time, bool UI);

    void LoadBindings();
    void SaveBindings() const;
    void OnFinishBinding();
    void Button_RemoveBinding() {}

    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;
    void OnAppFocus(bool focused) override;

private:
    void GetInput();
    void CheckLastInput(const InputPlayer& player);
    void HideIdleCursor();
    static void HandOverSparePad();
    Routine Rumble(float intensity, float seconds);

    static inline SplitScreenMod splitScreenMod_ = SplitScreenMod::SinglePlayer;
    static inline int activePlayers_ = 1;

    std::array<gloam::InputData, InputPlayer::kCount> inputData_;
    bool isGamepad_ = false;
    bool glyphsShown_ = false;
    Vec2 cursorLastPos_;
    float cursorTimer_ = 0;
    RoutineHandle rumble_;
};

}  // namespace gloam
