// The settings screen, and the live value of every setting: while it exists the game reads its controls, not the
// store. The base and every location scene have one.
#pragma once

#include "game/core/screen_states.h"
#include "platform/scene/scene.h"

namespace gloam {

class Dropdown;
class Image;
class InputField;
class Label;
class Scrollbar;
class Slider;
class Sprite;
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
    std::vector<Ref<SceneObject>> inp_typeScreens;
    Ref<SceneObject> inp_keyBindingScreen, inp_keyBindingButton, inp_stickButSettings;
    Shared<Sprite> defCursor, altCursor;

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
    std::vector<Ref<Label>> destr_changeIfEquip, destr_changeIfUnused;  // Dimmed with their group.

    // Account tab; the switches are optional.
    Ref<Toggle> login_gameServices, login_CloudSync, login_autosaveCloud, login_autosaveLocal;
    Ref<Toggle> login_autosaveGameServices;
    Ref<SceneObject> login_inAccount, login_noAccount;
    Ref<SceneObject> login_buttonChangeName, login_buttonChangeNameFinish, login_buttonSignUp;
    Ref<InputField> login_fieldNewNickname;
    Ref<Label> login_onChangeNicknameWarning;

    std::vector<Ref<Image>> tabs_buttons;
    std::vector<Ref<SceneObject>> tabs_objects;
    Ref<SceneObject> warningGo, def_settings;
    InputTypes input_type = InputTypes::STICK;
    tabs _tab = tabs::main;
    int oldResolutionIndex = 0;
    bool initialized = false;

    // The stored settings (settings_manager_store.cpp). The static ones work without a screen.
    // SettingsManager::IsOn(&SettingsManager::main_blood) reads the live control, or else the store.
    static bool IsOn(ToggleSetting setting);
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

    // The screen, its questions and the key-binding page (settings_manager.cpp)
    void OnCreate() override;
    void OnDisable() override;
    void Initialize();
    // Applies every control to what it governs, and writes it back to the store.
    void CallAllFunctions();
    void SelectTab(int tab);
    void ShowSettings(bool show) { Owner()->SetActive(show); }
    void OnEnableMethod();
    void Vid_SetResolution();
    void SetScreenResolution();
    void ResetAllSettings() { WarningShow(warningType::main_reset); }
    void Inp_ResetBindingButton() { WarningShow(warningType::input_reset); }
    void WarningShow(warningType type);
    void WarningConfirm();
    void WarningClose();
    void Inp_ButKeyBinding() { Click(); }
    void Inp_CloseKeyBinding();
    void Inp_ResetKeyBinding();

    // Controls that are only stored, since the game reads them live.
    void Main_OnChangeAutoloot() { Commit(&SettingsManager::main_autoGetDrop); }
    void Main_OnChangeAutoSave() { Commit(&SettingsManager::main_autoSave); }
    void Main_OnChangeAutoEquip() { Commit(&SettingsManager::main_autoEquip); }
    void Main_OnChangeDestroyWithoutWarning() { Commit(&SettingsManager::main_destrWithoutWarn); }
    void Main_OnChangeCursorSelection() { Commit(&SettingsManager::main_targetSelection); }
    void Inp_AltStickMod() { Commit(&SettingsManager::inp_altStickMod); }
    void Inp_ForcedLockOnGamepad() { Commit(&SettingsManager::inp_forcedLockOn); }
    void Inp_GamepadViewWithStick() { Commit(&SettingsManager::inp_viewWithStick); }
    void Inp_GamepadVibrIntens() { Store(&SettingsManager::inp_gamepadVibrIntens); }
    void Vid_EfPois() { Commit(&SettingsManager::vid_efPoisn); }
    void Vid_EfDmg() { Commit(&SettingsManager::vid_efDmg); }
    void Vid_OtherEffects() { Commit(&SettingsManager::vid_otherEffects); }
    void Vid_PixelPerfect() { Commit(&SettingsManager::vid_pixelPerfect); }
    void Destr_EquipIfBad() { Commit(&SettingsManager::destr_filtEquipIfBad); }
    void Destr_EquipIfNotDuplicate() { Commit(&SettingsManager::destr_filtEquipIfNotDuplicate); }
    void Destr_FiltRings() { Commit(&SettingsManager::destr_equipRings); }
    void Destr_UnusedArtifacts() { Commit(&SettingsManager::destr_unusedArts); }
    void Destr_UnusedGems() { Commit(&SettingsManager::destr_unusedGems); }
    void Destr_UnusedIngots() { Commit(&SettingsManager::destr_unusedIngots); }
    void Destr_EquipChangePrice() { Store(&SettingsManager::destr_equipPrice); }
    void Login_OnChangeGameServices() { Store(&SettingsManager::login_gameServices); }
    void Login_OnChange_AutosaveLocal() { Store(&SettingsManager::login_autosaveLocal); }
    void Login_OnChange_AutosaveCloud() { Store(&SettingsManager::login_autosaveCloud); }
    void Login_OnChange_CloudSync() { Store(&SettingsManager::login_CloudSync); }

    // The main and input tabs (settings_manager_controls.cpp). An `entry` is 0 for the pad, 1 for the keyboard.
    void Main_OnChangeLang();
    void Main_OnChangeAutotarget();
    void Main_OnChangeFPSCounter();
    void Main_OnChangeHidePassEffs();
    void Main_OnChangeBlood();
    void Main_OnChangeAimCursor(bool useSfx);
    void Inp_SetInputType(int index);
    void ChangeInputType(int index);
    void Inp_GamepadUI_min(int entry);
    void Inp_ControlTips(int entry);
    void Inp_Vibration() { CommitVibration(&SettingsManager::main_vibration); }
    void Inp_VibrationUI() { CommitVibration(&SettingsManager::main_vibration_UI); }
    void Inp_StickFloat();
    void Inp_StickRun();
    void Inp_StickSensivity();
    void Inp_ArrowsSize();
    void Inp_CursorSize();
    void Inp_GamepadIconsType();
    void Inp_StickPosSettings();

    // The video, camera and sound tabs (settings_manager_video.cpp)
    void Vid_Brigtness();
    void Vid_SetFPS();
    void Vid_SetFullscreen();
    void Vid_VSync();
    void Vid_SetLight();
    void Vid_SetOtherLight();
    void Vid_SetCreaturesShadows();
    void Vid_HDR();
    void Vid_Blur();
    void Vid_Popups();
    void Cam_OnChangeSpeed();
    void Cam_FollowDirection();
    void Cam_Shake();
    void Sound_ChangeVolumeSound();
    void Sound_ChangeVolumeMusic();

    // The filter tab (settings_manager_filters.cpp)
    void Destr_Init();
    void Destr_EnableFilters() { CommitFilterSwitch(&SettingsManager::destr_enableFilters); }
    void Destr_EquipToggle() { CommitFilterSwitch(&SettingsManager::destr_filtEquip); }
    void Destr_UnusedToggle() { CommitFilterSwitch(&SettingsManager::destr_filtUnused); }
    void Destr_DropdownEquipQuality();
    void Destr_SliderEquipPrice();
    void Destr_InputEquipPrice();
    void Dest_UpdateNavigation();

    // The account tab (settings_manager_account.cpp)
    void ShowAccount(bool signedIn, const std::string& playerName);
    // Why nobody is signed in; empty when nothing is wrong.
    void ShowAccountStatus(const std::string& status);
    void LoginButton_SignUp();
    void LoginButton_ChangeNickname();
    void LoginInputField_OnChangeNickname();
    void LoginButton_ChangeNicknameFinish();
    void Login_OnChange_SaveGameServices();

private:
    void ReadStoredSettings();
    void StoreDefaultResolution();
    void StoreChosenResolution();
    // Writes a control's state under its key.
    void Store(ToggleSetting setting);
    void Store(SliderSetting setting);
    // Only for what the player does.
    void Click() const;
    // Clicks, stores, and tells whether the switch is on.
    bool Commit(ToggleSetting setting);

    void ApplyChosenResolution() const;
    Routine RevealWarning();
    Routine CountDown();
    void EndWarning(Ref<SceneObject> selection);

    void CommitVibration(ToggleSetting setting);
    void ShowMinimalHud() const;
    void ShowChangeTargetButton() const;
    void ApplyFrameCap() const;
    void CommitFilterSwitch(ToggleSetting setting);
    void ShowNicknameEditor(bool editing);
    void ShowAccountCaptions();

    warningType curWarnType_ = warningType::resolution;
    bool closed_ = true;  // No question is open.
    bool silentMode_ = false;
    bool signedIn_ = false;
    std::string playerName_;
    Ref<SceneObject> cachedSelectedObj_;
    RoutineHandle revealing_, countdown_;
};

}  // namespace gloam
