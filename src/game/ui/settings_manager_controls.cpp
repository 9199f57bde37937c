/*
 * Handles the controls for general play and for input, storing each choice and passing it on to
 * the running game. Most handlers write the key first and then update the game object concerned,
 * if there is one, so they also work outside a run. Inp_SetInputType is the centre: it sets
 * input_type, stores it, and refreshes the pages, glyphs, HUD groups and tips that depend on it.
 * ChangeInputType and ShowMinimalHud use GameManager::Instance unchecked, so their callers test it
 * first.
 */
#include "game/ui/settings_manager.h"

#include "game/core/file_based_prefs.h"
#include "game/core/game_manager.h"
#include "game/player/apex_joystick.h"
#include "game/player/control_tips.h"
#include "game/player/key_binding.h"
#include "game/player/key_icons.h"
#include "game/player/player_input_manager.h"
#include "game/player/touch_areas.h"
#include "game/ui/blood_manager.h"
#include "game/ui/display_widgets.h"
#include "platform/render/screen.h"
#include "platform/render/sprite.h"
#include "platform/widgets/widgets.h"

namespace gloam {
namespace {

using Prefs = FileBasedPrefs;

constexpr int kPadEntry = 0;
constexpr int kKeyboardEntry = 1;
constexpr Color kOtherInputColor{0.6f, 0.6f, 0.5f, 1};
constexpr Vec2i kAimHotSpot{64, 64};
constexpr Vec2 kCursorToggleSize{650, 50};
constexpr float kLeastStickRadius = 1.5f;
constexpr float kGreatestStickRadius = 7;
constexpr float kLeastArrowsScale = 0.5f;
constexpr float kGreatestArrowsScale = 1.5f;

// The touch controls are set up while hidden too, so that they are right when the player switches to them.
Ref<ApexJoystick> Stick() {
    // Null outside a run, so the stick handlers store their setting before they test for it.
    return GameManager::Instance ? GameManager::Instance->apexJoystick : nullptr;
}

// The pad's page and the keyboard's each have a switch for the same key.
void StoreTwinSwitch(std::string_view key, const std::vector<Ref<Toggle>>& twins, int entry) {
    // The entry is the switch the player touched; its state is copied to the other twin, so the
    // two pages agree whichever is opened next.
    const bool on = twins.at(entry)->isOn;
    for (const Ref<Toggle>& twin : twins) twin->isOn = on;
    Prefs::SetInt(key, on);
}

void RefreshPadGlyphs(bool usesPad) {
    for (const Ref<ActiveIfGamepad>& padOnly : Scene::FindComponents<ActiveIfGamepad>()) padOnly->OnEnable();
    // KeyBinding, where there is one, takes over the glyphs; without it each icon is refreshed
    // here.
    if (KeyBinding::Instance) return KeyBinding::Instance->ForcedEnableGamepad(usesPad);
    for (const Ref<KeyIconObject>& glyph : Scene::FindComponents<KeyIconObject>()) glyph->Refresh();
}

}  // namespace

void SettingsManager::Main_OnChangeLang() {
    Click();
    // Stored first because UpdateCurrentLocalization reads the language back from this key.
    Prefs::SetInt("lang", main_language->value);
    UpdateCurrentLocalization();
    if (GameManager::Instance) GameManager::Instance->UpdateTranslation();
    // The quality names and the account captions are put together in code from localized pieces,
    // so they have to be built again in the new language.
    Destr_Init();
    ShowAccountCaptions();
}

void SettingsManager::Main_OnChangeAutotarget() {
    Commit(&SettingsManager::main_autoTarget);
    ShowChangeTargetButton();
}

void SettingsManager::ShowChangeTargetButton() const {
    if (!GameManager::Instance) return;
    // The button serves manual targeting by touch, so it goes away as soon as auto-target is on or
    // the input is not touch.
    GameManager::Instance->sensChangeTargetButton->SetActive(IsTouch(input_type) && !main_autoTarget->isOn);
}

void SettingsManager::Main_OnChangeFPSCounter() {
    const bool on = Commit(&SettingsManager::main_countFPS);
    if (GameManager::Instance) GameManager::Instance->showFPS = on;
}

void SettingsManager::Main_OnChangeHidePassEffs() {
    Commit(&SettingsManager::main_hidePassEffs);
    if (PlayerInputManager::Instance) PlayerInputManager::Instance->UpdateBuffsList(0);
}

void SettingsManager::Main_OnChangeBlood() {
    // Only switching blood off clears what is already on the ground; switching it on leaves the
    // list as it is.
    if (!Commit(&SettingsManager::main_blood) && BloodManager::Instance) BloodManager::Instance->BloodListClear();
}

void SettingsManager::Main_OnChangeAimCursor(bool useSfx) {
    if (useSfx) Click();
    Store(&SettingsManager::main_altCursor);
    // The alternative cursor is for a run only; in the menus the default one is used even with the
    // toggle on. The default points with its top left corner, the alternative with the spot at 64,
    // 64.
    const Shared<Sprite>& cursor = main_altCursor->isOn && GameManager::Instance ? altCursor : defCursor;
    Screen::SetCursorPicture(cursor ? cursor->Picture() : Bitmap(), cursor == defCursor ? Vec2i() : kAimHotSpot);
    main_altCursor->Box()->SetSize(kCursorToggleSize);
}

void SettingsManager::Inp_SetInputType(int index) {
    // Needs a screen in inp_typeScreens for each entry of inp_types, since at() throws on a
    // missing one.
    for (int i = 0; i < Count(inp_types); ++i) {
        inp_types[i]->color = i == index ? colors::kWhite : kOtherInputColor;
        inp_typeScreens.at(i)->SetActive(i == index);
    }
    // The earlier value is kept and put back at the end, so a caller that was already silent stays
    // silent after this call.
    const bool wasSilent = std::exchange(silentMode_, true);
    input_type = static_cast<InputTypes>(index);
    if (IsTouch(input_type)) Prefs::SetInt("inp_sensType", index);
    // Compares with the stored type, so it must come before "input" is written below; afterwards
    // the two would always be equal. Going from PC to GAMEPAD turns auto-target on and going back
    // turns it off, while choosing the same type again keeps the player's own choice.
    if (StoredInputType() != input_type) main_autoTarget->isOn = input_type != InputTypes::PC;
    Main_OnChangeAutotarget();
    Prefs::SetInt("input", index);

    RefreshPadGlyphs(input_type == InputTypes::GAMEPAD);
    if (GameManager::Instance) ChangeInputType(index);
    if (PlayerInputManager::Instance) PlayerInputManager::Instance->UpdateSlots(0);
    // Passes on the tips switch of the page that belongs to this input, so its state becomes that
    // of both twins.
    if (!IsTouch(input_type)) Inp_ControlTips(input_type == InputTypes::PC ? kKeyboardEntry : kPadEntry);
    silentMode_ = wasSilent;
}

void SettingsManager::ChangeInputType(int index) {
    const std::vector<Ref<SceneObject>>& groups = GameManager::Instance->inputGO;
    const auto type = static_cast<InputTypes>(index);
    groups.at(GameManager::kStickGroup)->SetActive(type == InputTypes::STICK);
    groups.at(GameManager::kArrowsGroup)->SetActive(type == InputTypes::ARROWS);
    groups.at(GameManager::kTouchGroup)->SetActive(IsTouch(type));
    ShowMinimalHud();
    ShowChangeTargetButton();
}

void SettingsManager::ShowMinimalHud() const {
    const std::vector<Ref<SceneObject>>& groups = GameManager::Instance->inputGO;
    const auto shows = [this](InputTypes type, int entry) {
        // Looks at input_type and not at the index given to ChangeInputType, so input_type has to
        // be set before the groups are updated.
        return input_type == type && inp_toggleMinUI[entry]->isOn;
    };
    groups.at(GameManager::kKeyboardGroup)->SetActive(shows(InputTypes::PC, kKeyboardEntry));
    groups.at(GameManager::kGamepadGroup)->SetActive(shows(InputTypes::GAMEPAD, kPadEntry));
}

void SettingsManager::Inp_GamepadUI_min(int entry) {
    Click();
    StoreTwinSwitch("uiMin", inp_toggleMinUI, entry);
    // On touch input the minimal HUD does not apply: the switch is stored, and the groups are left
    // as they are.
    if (!GameManager::Instance || IsTouch(StoredInputType())) return;
    GameManager::Instance->inputGO.at(GameManager::kTouchGroup)->SetActive(false);
    ShowMinimalHud();
}

void SettingsManager::Inp_ControlTips(int entry) {
    Click();
    StoreTwinSwitch("showInpTips", inp_showTips, entry);
    if (ControlTips::Instance) ControlTips::Instance->UpdateWithSettings();
}

void SettingsManager::CommitVibration(ToggleSetting setting) {
    Commit(setting);
    // One intensity serves both kinds of vibration, so the slider is locked only when both are
    // off.
    inp_gamepadVibrIntens->interactable = main_vibration->isOn || main_vibration_UI->isOn;
}

void SettingsManager::Inp_StickFloat() {
    const bool floats = Commit(&SettingsManager::inp_stickFloat);
    if (!Stick()) return;
    Stick()->dynamicPositioning = floats;
    // Comes after dynamicPositioning is set, so that the stick is placed by the new mode.
    Stick()->UpdatePositioning();
}

void SettingsManager::Inp_StickRun() {
    const bool runs = Commit(&SettingsManager::inp_stickRun);
    if (Stick()) Stick()->stickRun = runs;
}

void SettingsManager::Inp_StickSensivity() {
    Store(&SettingsManager::inp_stickSens);
    if (!Stick()) return;
    // The key keeps the slider's own value; only what the stick receives is limited, so a value of
    // 1 would act as 1.5.
    Stick()->radiusModifier = Clamp(inp_stickSens->value, kLeastStickRadius, kGreatestStickRadius);
    Stick()->UpdatePositioning();
}

void SettingsManager::Inp_ArrowsSize() {
    Store(&SettingsManager::inp_arrowsSize);
    // The search starts at the root and includes inactive objects, so the arrows are resized even
    // while another input type hides them.
    if (const auto arrows = Owner()->Root()->GetComponentInChildren<MovementArrows>(Inactive::Include)) {
        arrows->Owner()->SetLocalScale(Clamp(inp_arrowsSize->value, kLeastArrowsScale, kGreatestArrowsScale));
    }
}

void SettingsManager::Inp_CursorSize() {
    Store(&SettingsManager::inp_cursorSize);
    // Sets the cursor again after the new size is stored, without the click sound.
    Main_OnChangeAimCursor(false);
}

void SettingsManager::Inp_GamepadIconsType() {
    Click();
    if (!KeyBinding::Instance) return;
    Prefs::SetInt("gamepadStyle_forced", inp_gamepadIconsType->value);
    KeyBinding::Instance->activeGamepadType = static_cast<KeyBinding::GamepadType>(inp_gamepadIconsType->value);
    // Comes last, since the icons are to follow the type assigned just above.
    KeyBinding::Instance->ForcedUpdateAllIcons();
}

void SettingsManager::Inp_StickPosSettings() {
    if (GameManager::Instance) return GameManager::Instance->StickSettings(true);
    inp_stickButSettings->SetActive(false);
}

}  // namespace gloam
