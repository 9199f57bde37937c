/*
 * Gathers the local players' input once per frame and tracks whether the game is being played with
 * a pad. OnFrame empties the last frame's triggers, lets a touched pad switch the game over, and
 * fills each player's InputData through an ActionReader, so whatever reads that data should run
 * later in the frame. A change of the pad state also refreshes the key glyphs. Vibrate and
 * GetButtonTitle reach the component through Instance, which OnEnable sets, and both allow for its
 * absence.
 */
#include "game/player/key_binding.h"

#include "game/core/fading.h"
#include "game/core/file_based_prefs.h"
#include "game/player/action_reader.h"
#include "game/player/key_icons.h"
#include "game/ui/settings_manager.h"
#include "platform/input/haptics.h"
#include "platform/render/screen.h"

namespace gloam {
namespace {

using Prefs = FileBasedPrefs;

constexpr int kBeforeAllReaders = -100;
constexpr int kStyleNotForced = -1;
constexpr int kGamepadInput = static_cast<int>(InputTypes::GAMEPAD);
constexpr float kCursorIdleSeconds = 2;
constexpr float kLongestRumble = 0.4f;

KeyBinding::GamepadType StoredGamepadType() {
    // A forced style wins over the stored one unless it is -1.
    const int forced = Prefs::GetInt("gamepadStyle_forced");
    return static_cast<KeyBinding::GamepadType>(forced == kStyleNotForced ? Prefs::GetInt("gamepadStyle") : forced);
}

}  // namespace

REFLECT(KeyBinding, Component) {
    type.Order(kBeforeAllReaders);
    METHODS(TrySetGamepadAsSecondPlayer, AddPlayer, RemovePlayer, OnFinishBinding, Button_RemoveBinding);
}

void KeyBinding::OnCreate() {
    for (int index = 0; index < playersCount(); ++index) GetPlayer(index).isPlaying = index == 0;
    activeGamepadType = StoredGamepadType();
    isGamepad_ = Prefs::GetInt("input") == kGamepadInput;
    HandOverSparePad();
}

void KeyBinding::OnEnable() {
    Instance = this;
    LoadBindings();
    if (Prefs::GetInt("resetKeys_1.23.1b") == 0) Prefs::SetInt("resetKeys_1.23.1b", 1);
}

void KeyBinding::OnFrame() {
    GetInput();
    HideIdleCursor();
    // Pads also come and go without any setting being changed.
    if (std::exchange(glyphsShown_, isGamepad()) != isGamepad()) ForcedUpdateAllIcons();
}

void KeyBinding::OnAppFocus(bool /*focused*/) {
    // Runs on gaining and on losing focus: a button released while another window has the focus
    // might otherwise count as held.
    for (gloam::InputData& data : inputData_) data.Reset();
}

void KeyBinding::GetInput() {
    for (gloam::InputData& data : inputData_) data.WasPressed.Reset();
    // The preference is read again in each frame, so it overrides whatever isGamepad_ was set to
    // in between.
    isGamepad_ = Prefs::GetInt("input") == kGamepadInput;
    for (int index = 0; index < playersCount(); ++index) {
        // Checked before the read, so a pad just given to the first player already counts in this
        // frame.
        CheckLastInput(GetPlayer(index));
        ActionReader(GetPlayer(index), inputData_[index]).Read();
    }
}

// Touching a pad switches the game to it; only the settings switch back.
void KeyBinding::CheckLastInput(const InputPlayer& player) {
    const PadId pad = player.LastActivePad();
    if (pad == kNoPad) return;
    isGamepad_ = true;
    if (!IsSplitScreen() && GetPlayer().PadCount() == 0) GetPlayer().AddPad(pad);
    if (!SettingsManager::Instance) {
        // Stored at once, because the next GetInput would otherwise read the old input type and
        // switch back.
        Prefs::SetInt("input", kGamepadInput);
    } else if (SettingsManager::Instance->input_type != InputTypes::GAMEPAD) {
        SettingsManager::Instance->Inp_SetInputType(kGamepadInput);
    }
}

void KeyBinding::HideIdleCursor() {
    // One of the two players is using the mouse here, so the cursor is left alone.
    if (splitScreenMod_ == SplitScreenMod::KeyboardAndGamepad) return;
    const bool moved = Input::MouseDelta() != Vec2();
    if (isGamepad() && !moved && MousePosition() == cursorLastPos_) {
        // Real time, so the cursor also hides while the game's time stands still.
        cursorTimer_ += Time::RealDelta();
        if (cursorTimer_ > kCursorIdleSeconds) Screen::SetCursor(Screen::CursorMode::locked);
    } else {
        cursorTimer_ = 0;
        if (moved && Screen::Cursor() != Screen::CursorMode::visible) Screen::SetCursor(Screen::CursorMode::visible);
    }
    cursorLastPos_ = MousePosition();
}

void KeyBinding::ForcedEnableGamepad(bool enabled) {
    // Lasts only until the next GetInput, which goes by the stored preference and pad activity.
    isGamepad_ = enabled;
    ForcedUpdateAllIcons();
}

void KeyBinding::ForcedUpdateAllIcons() {
    for (KeyIconObject* glyph : KeyIconObject::All()) glyph->Refresh();
}

std::string KeyBinding::GetButtonTitle(KeyIconData::KeyID id) {
    // Rows from Btn_Y to Btn_X, columns by style.
    constexpr std::array<std::array<const char*, 3>, 4> kTitles{{
        {"Y", "<sprite name=PS4 Controller Updated_68>", "X"},
        {"B", "<sprite name=PS4 Controller Updated_78>", "A"},
        {"A", "X", "B"},
        {"X", "<sprite name=PS4 Controller Updated_58>", "Y"},
    }};
    // Relies on the four face buttons being consecutive in KeyID, starting at Btn_Y. The id after
    // Btn_Y is row 1, which with style 2 gives "A"; ids outside the table get no title.
    const int row = static_cast<int>(id) - static_cast<int>(KeyIconData::KeyID::Btn_Y);
    const int style = static_cast<int>(Instance ? Instance->activeGamepadType : GamepadType::XBox);
    return HasIndex(kTitles, row) && HasIndex(kTitles[row], style) ? kTitles[row][style] : "";
}

void KeyBinding::Vibrate(float /*intensity*/, float time, bool UI) {
    // The intensity argument is ignored; the strength comes from the settings.
    if (!Instance || !SettingsManager::NeedVibration(UI) || !Fading::GameStarted()) return;
    Instance->rumble_.Stop();
    Instance->rumble_ = Instance->Start(Instance->Rumble(SettingsManager::VibrationIntensity(), time));
}

// Waiting a frame lets the last of a frame's many requests win; the motors stop by themselves.
Routine KeyBinding::Rumble(float intensity, float seconds) {
    co_await NextFrame();
    // A request for 1 second is cut to 0.4, and a negative one to 0.
    Haptics::Rumble(intensity, Clamp(seconds, 0, kLongestRumble));
}

void KeyBinding::LoadBindings() {
    // With nothing stored, saveData keeps what it already holds.
    if (std::string stored = Prefs::GetString("Bindings"); !stored.empty()) saveData = std::move(stored);
}

void KeyBinding::SaveBindings() const {
    Prefs::SetString("Bindings", saveData);
}

void KeyBinding::OnFinishBinding() {
    if (SettingsManager::Instance) SettingsManager::Instance->Inp_CloseKeyBinding();
}

}  // namespace gloam
