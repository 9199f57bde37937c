#include "game/ui/settings_manager.h"

#include "game/core/file_based_prefs.h"
#include "game/core/game_manager.h"
#include "game/player/control_tips.h"
#include "game/player/key_binding.h"
#include "game/player/player_input_manager.h"
#include "platform/widgets/widgets.h"

namespace gloam {

REFLECT(SettingsManager, Component) {
    FIELDS(main_language, main_autoTarget, main_countFPS, main_autoGetDrop, main_blood, main_autoEquip,
           main_destrWithoutWarn, main_hidePassEffs, main_altCursor, main_targetSelection, main_autoSave);
    FIELDS(inp_types, inp_stickSens, inp_arrowsSize, inp_gamepadVibrIntens, inp_cursorSize, inp_stickFloat,
           inp_stickRun, inp_forcedLockOn, inp_viewWithStick, inp_altStickMod, main_vibration, main_vibration_UI,
           inp_toggleMinUI, inp_showTips, inp_gamepadIconsType, inp_keyBindingScreen);
    FIELDS(resolutions, vid_resolutions, vid_brightness, vid_fps, vid_fullscreen, vid_vsync, vid_light, vid_otherLight,
           vid_shadows, vid_hdr, vid_blur, vid_efPoisn, vid_efDmg, vid_popups, vid_otherEffects, vid_pixelPerfect);
    FIELDS(cam_speed, sound_volSound, sound_volMusic, cam_offset, cam_shake);
    FIELDS(destr_enableFilters, destr_filtEquip, destr_filtEquipIfBad, destr_filtEquipIfNotDuplicate, destr_equipRings,
           destr_filtUnused, destr_unusedArts, destr_unusedGems, destr_unusedIngots, destr_equipPrice,
           destr_equipPriceValue, destr_equipQuality, destr_scroll);
    FIELDS(login_gameServices, login_CloudSync, login_autosaveCloud, login_autosaveLocal, login_autosaveGameServices);
    FIELDS(warningGo, def_settings);
    METHODS(SelectTab, WarningConfirm, WarningClose, ResetAllSettings, Inp_ResetBindingButton, Inp_CloseKeyBinding);
}

// The scene manager runs this early, on a screen that is still hidden.
void SettingsManager::OnCreate() {
    if (Instance) return;
    Instance = this;
    Initialize();
    SelectTab(0);
}

void SettingsManager::Initialize() {
    initialized = false;
    ReadStoredSettings();
    CallAllFunctions();
    warningGo->SetActive(false);
    inp_keyBindingScreen->SetActive(false);
    initialized = true;
}

void SettingsManager::CallAllFunctions() {
    // TODO(ui): the handlers of all the other controls.
    UpdateCurrentLocalization();
    Inp_SetInputType(static_cast<int>(input_type));
}

// TODO(ui): the screen's own controls, and the choice of a minimal display.
void SettingsManager::Inp_SetInputType(int index) {
    FileBasedPrefs::SetInt("input", index);
    input_type = static_cast<InputTypes>(index);
    if (KeyBinding::Instance) KeyBinding::Instance->ForcedEnableGamepad(input_type == InputTypes::GAMEPAD);
    const Ref<GameManager> game = GameManager::Instance;
    if (!game) return;
    const std::array shown{input_type == InputTypes::STICK, input_type == InputTypes::ARROWS, IsTouch(input_type),
                           input_type == InputTypes::PC, input_type == InputTypes::GAMEPAD};
    for (int group = 0; group < Count(shown); ++group) game->inputGO.at(group)->SetActive(shown[group]);
    if (PlayerInputManager::Instance) PlayerInputManager::Instance->UpdateSlots(0);
    if (ControlTips::Instance) ControlTips::Instance->UpdateWithSettings();
}

void SettingsManager::SelectTab(int tab) {
    // TODO(ui): show the tab's page.
    _tab = static_cast<tabs>(tab);
}

void SettingsManager::OnEnableMethod() {
    Selection::Set(def_settings);
}

// TODO(ui): the confirmations and the key-binding page.
void SettingsManager::WarningConfirm() {}
void SettingsManager::WarningClose() {}
void SettingsManager::ResetAllSettings() {}
void SettingsManager::Inp_ResetBindingButton() {}
void SettingsManager::Inp_CloseKeyBinding() {}

}  // namespace gloam
