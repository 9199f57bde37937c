// The settings screen, and the live value of every setting: while it exists the game reads its controls, not the
// store. The base and every location scene have one.
#pragma once

#include "game/core/screen_states.h"
#include "platform/scene/scene.h"

namespace gloam {

class Dropdown;
class Image;
class InputField;
class Scrollbar;
class Slider;
class Toggle;

class SettingsManager : public Component {
public:
    enum class tabs { main, input, video, camera, sound, destroyFilters, account };
    enum class warningType { resolution, input_reset, main_reset };
    using ToggleSetting = Ref<Toggle> SettingsManager::*;
    using SliderSetting = Ref<Slider> SettingsManager::*;

    static inline Ref<SettingsManager> Instance;

    // Main tab
    Ref<Dropdown> main_language;
    Ref<Toggle> main_autoTarget, main_countFPS, main_autoGetDrop, main_blood, main_autoEquip, main_destrWithoutWarn;
    Ref<Toggle> main_hidePassEffs, main_altCursor, main_targetSelection, main_autoSave;

    // Input tab. The two lists have an entry for the gamepad and one for keyboard and mouse.
    std::vector<Ref<Image>> inp_types;
    Ref<Slider> inp_stickSens, inp_arrowsSize, inp_gamepadVibrIntens, inp_cursorSize;
    Ref<Toggle> inp_stickFloat, inp_stickRun, inp_forcedLockOn, inp_viewWithStick, inp_altStickMod;
    Ref<Toggle> main_vibration, main_vibration_UI;
    std::vector<Ref<Toggle>> inp_toggleMinUI, inp_showTips;
    Ref<Dropdown> inp_gamepadIconsType;
    Ref<SceneObject> inp_keyBindingScreen;

    // Video tab
    std::vector<Vec2> resolutions;
    Ref<Dropdown> vid_resolutions;
    Ref<Slider> vid_brightness, vid_fps;
    Ref<Toggle> vid_fullscreen, vid_vsync, vid_light, vid_otherLight, vid_shadows, vid_hdr, vid_blur, vid_efPoisn;
    Ref<Toggle> vid_efDmg, vid_popups, vid_otherEffects, vid_pixelPerfect;

    // Camera and sound tabs
    Ref<Slider> cam_speed, sound_volSound, sound_volMusic;
    Ref<Toggle> cam_offset, cam_shake;

    // Filter tab
    Ref<Toggle> destr_enableFilters, destr_filtEquip, destr_filtEquipIfBad, destr_filtEquipIfNotDuplicate;
    Ref<Toggle> destr_equipRings, destr_filtUnused, destr_unusedArts, destr_unusedGems, destr_unusedIngots;
    Ref<Slider> destr_equipPrice;
    Ref<InputField> destr_equipPriceValue;
    Ref<Dropdown> destr_equipQuality;
    Ref<Scrollbar> destr_scroll;

    // Account tab; each is optional.
    Ref<Toggle> login_gameServices, login_CloudSync, login_autosaveCloud, login_autosaveLocal;
    Ref<Toggle> login_autosaveGameServices;

    Ref<SceneObject> warningGo, def_settings;
    InputTypes input_type = InputTypes::STICK;
    tabs _tab = tabs::main;
    int oldResolutionIndex = 0;
    bool initialized = false;

    // The stored settings (settings_manager_store.cpp). The static ones work without a screen.
    // SettingsManager::IsOn(&SettingsManager::main_blood) reads the live control, or else the store.
    static bool IsOn(ToggleSetting setting);
    // TODO(ui): store the choice of the minimal heads-up display, and show it.
    void Inp_GamepadUI_min(int /*index*/) {}
    static float ValueOf(SliderSetting setting);
    static InputTypes CurrentInputType();
    static InputTypes StoredInputType();
    static InputTypes DefaultInputType();
    static bool AutoLockOn();
    static bool NeedVibration(bool UI);
    static float VibrationIntensity();
    static void UpdateCurrentLocalization();
    static void StaticResetAllSettings();
    static void ApplyStoredResolution(Vec2i fallback);
    // The entry of `resolutions` that suits the display; the drop-down moves to it.
    int DefaultResoulution();
    void InitResolutions();

    // The screen (settings_manager.cpp)
    void OnCreate() override;
    void Initialize();
    void CallAllFunctions();
    void SelectTab(int tab);
    void OnEnableMethod();
    void WarningConfirm();
    void WarningClose();
    void ResetAllSettings();
    void Inp_ResetBindingButton();
    void Inp_CloseKeyBinding();
    void Inp_SetInputType(int index);

private:
    void ReadStoredSettings();
    void StoreDefaultResolution();
    // Writes a control's state under its key.
    void Store(ToggleSetting setting);
    void Store(SliderSetting setting);
};

}  // namespace gloam
