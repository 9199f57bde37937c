/*
 * Runs the settings screen: loads the stored values into the controls, applies them to the game,
 * and asks before a reset is made or a new resolution is kept. Initialize does the loading with
 * initialized false, which silences the click sound and blocks questions. A question goes from
 * WarningShow through RevealWarning, and CountDown for a resolution, to WarningConfirm or
 * WarningClose, and both finish in EndWarning. closed_ and curWarnType_ tell these methods whether
 * a question is open and which one it is.
 */
#include "game/ui/settings_manager.h"

#include "game/core/game_manager.h"
#include "game/core/invoker.h"
#include "game/core/texts.h"
#include "game/player/key_binding.h"
#include "game/player/key_binding_ui.h"
#include "game/ui/interface_sound.h"
#include "platform/input/input_bindings.h"
#include "platform/render/screen.h"
#include "platform/render/sprite.h"
#include "platform/widgets/widgets.h"

namespace gloam {
namespace {

// The press that asks a question must not also answer it, nor the answer press what is selected next.
constexpr float kSettleSeconds = 0.1f;
constexpr int kCountdownSeconds = 10;

Label& MessageOf(const SceneObject& panel) {
    // The panel is still hidden when WarningShow sets its text, so inactive labels must be found
    // too.
    return *panel.GetComponentInChildren<Label>(Inactive::Include);
}

}  // namespace

REFLECT(SettingsManager, Component) {
    FIELDS(main_language, main_autoTarget, main_countFPS, main_autoGetDrop, main_blood, main_autoEquip,
           main_destrWithoutWarn, main_hidePassEffs, main_altCursor, main_targetSelection, main_autoSave);
    FIELDS(inp_types, inp_stickSens, inp_arrowsSize, inp_gamepadVibrIntens, inp_cursorSize, inp_stickFloat,
           inp_stickRun, inp_forcedLockOn, inp_viewWithStick, inp_altStickMod, main_vibration, main_vibration_UI,
           inp_toggleMinUI, inp_showTips, inp_gamepadIconsType, inp_typeScreens, inp_keyBindingScreen,
           inp_keyBindingButton, inp_stickButSettings, defCursor, altCursor);
    FIELDS(resolutions, vid_resolutions, vid_brightness, vid_fps, vid_fullscreen, vid_vsync, vid_light, vid_otherLight,
           vid_shadows, vid_hdr, vid_blur, vid_efPoisn, vid_efDmg, vid_popups, vid_otherEffects, vid_pixelPerfect);
    FIELDS(cam_speed, sound_volSound, sound_volMusic, cam_offset, cam_shake);
    FIELDS(destr_enableFilters, destr_filtEquip, destr_filtEquipIfBad, destr_filtEquipIfNotDuplicate, destr_equipRings,
           destr_filtUnused, destr_unusedArts, destr_unusedGems, destr_unusedIngots, destr_equipPrice,
           destr_equipPriceValue, destr_equipQuality, destr_scroll, destr_changeIfEquip, destr_changeIfUnused);
    FIELDS(login_gameServices, login_CloudSync, login_autosaveCloud, login_autosaveLocal, login_autosaveGameServices,
           login_inAccount, login_noAccount, login_buttonChangeName, login_buttonChangeNameFinish, login_buttonSignUp,
           login_fieldNewNickname, login_onChangeNicknameWarning);
    FIELDS(tabs_buttons, tabs_objects, warningGo, def_settings);

    METHODS(SelectTab, WarningConfirm, WarningClose, ResetAllSettings, Inp_ResetBindingButton, Inp_ButKeyBinding,
            Inp_CloseKeyBinding);
    METHODS(Main_OnChangeLang, Main_OnChangeAutotarget, Main_OnChangeFPSCounter, Main_OnChangeHidePassEffs,
            Main_OnChangeBlood, Main_OnChangeAutoloot, Main_OnChangeAutoSave, Main_OnChangeAutoEquip,
            Main_OnChangeDestroyWithoutWarning, Main_OnChangeCursorSelection, Main_OnChangeAimCursor);
    METHODS(Inp_SetInputType, Inp_GamepadUI_min, Inp_ControlTips, Inp_Vibration, Inp_VibrationUI, Inp_StickFloat,
            Inp_StickRun, Inp_AltStickMod, Inp_StickSensivity, Inp_ArrowsSize, Inp_GamepadVibrIntens, Inp_CursorSize,
            Inp_GamepadIconsType, Inp_ForcedLockOnGamepad, Inp_GamepadViewWithStick, Inp_StickPosSettings);
    METHODS(Vid_SetResolution, Vid_Brigtness, Vid_SetFPS, Vid_SetFullscreen, Vid_VSync, Vid_SetLight, Vid_SetOtherLight,
            Vid_SetCreaturesShadows, Vid_HDR, Vid_Blur, Vid_EfPois, Vid_EfDmg, Vid_OtherEffects, Vid_Popups,
            Vid_PixelPerfect, Cam_OnChangeSpeed, Cam_FollowDirection, Cam_Shake, Sound_ChangeVolumeSound,
            Sound_ChangeVolumeMusic);
    METHODS(Destr_EnableFilters, Destr_EquipToggle, Destr_UnusedToggle, Destr_DropdownEquipQuality,
            Destr_SliderEquipPrice, Destr_InputEquipPrice, Destr_EquipIfBad, Destr_EquipIfNotDuplicate, Destr_FiltRings,
            Destr_UnusedArtifacts, Destr_UnusedGems, Destr_UnusedIngots);
    METHODS(LoginButton_SignUp, LoginButton_ChangeNickname, LoginInputField_OnChangeNickname,
            LoginButton_ChangeNicknameFinish, Login_OnChangeGameServices, Login_OnChange_AutosaveLocal,
            Login_OnChange_AutosaveCloud, Login_OnChange_CloudSync, Login_OnChange_SaveGameServices);
}

// The scene manager runs this early, on a screen that is still hidden.
void SettingsManager::OnCreate() {
    // A second copy leaves the first in charge and its own controls unread.
    if (Instance) return;
    Instance = this;
    Initialize();
    SelectTab(0);
}

// The pause button can close the screen at any moment, which counts as saying no.
void SettingsManager::OnDisable() {
    WarningClose();
    inp_keyBindingScreen->SetActive(false);
}

void SettingsManager::Initialize() {
    initialized = false;
    UpdateCurrentLocalization();
    Destr_Init();
    // The store must be read before CallAllFunctions, whose handlers write the controls back; the
    // other way round, the controls' initial state would overwrite the saved settings.
    ReadStoredSettings();
    ShowNicknameEditor(false);
    CallAllFunctions();
    warningGo->SetActive(false);
    inp_keyBindingScreen->SetActive(false);
    initialized = true;
}

void SettingsManager::CallAllFunctions() {
    using S = SettingsManager;
    const auto run = [this](std::initializer_list<void (S::*)()> handlers) {
        for (const auto handler : handlers) (this->*handler)();
    };
    run({&S::Main_OnChangeLang, &S::Main_OnChangeAutotarget, &S::Main_OnChangeFPSCounter, &S::Main_OnChangeHidePassEffs,
         &S::Destr_EnableFilters, &S::Destr_EquipToggle, &S::Destr_DropdownEquipQuality, &S::Destr_SliderEquipPrice,
         &S::Destr_InputEquipPrice, &S::Destr_UnusedToggle});
    Inp_SetInputType(static_cast<int>(input_type));
    // The entry is 1 for keyboard and mouse and 0 for the pad; touch has no entry in those lists,
    // so it is left out.
    if (!IsTouch(input_type)) Inp_GamepadUI_min(input_type == InputTypes::PC);
    run({&S::Inp_Vibration, &S::Inp_StickFloat, &S::Inp_StickRun, &S::Inp_AltStickMod, &S::Inp_StickSensivity,
         &S::Inp_ArrowsSize, &S::Inp_GamepadVibrIntens, &S::Inp_CursorSize, &S::Inp_GamepadIconsType});
    run({&S::Vid_Brigtness, &S::Vid_SetFPS, &S::Vid_SetFullscreen, &S::Vid_VSync, &S::Vid_SetLight,
         &S::Vid_SetOtherLight, &S::Vid_SetCreaturesShadows, &S::Vid_Blur, &S::Vid_EfPois, &S::Vid_EfDmg,
         &S::Vid_Popups, &S::Vid_OtherEffects});
    // SetScreenResolution stands here in place of Vid_SetResolution, as a resolution taken from
    // the store needs no answer.
    run({&S::Cam_OnChangeSpeed, &S::Cam_FollowDirection, &S::Cam_Shake, &S::Sound_ChangeVolumeSound,
         &S::Sound_ChangeVolumeMusic, &S::SetScreenResolution});
}

void SettingsManager::Click() const {
    if (initialized && !silentMode_ && SFXController::Instance)
        PlayInterfaceSound(SFXController::Instance->DefMenuSound);
}

bool SettingsManager::Commit(ToggleSetting setting) {
    Click();
    Store(setting);
    return IsOn(setting);
}

void SettingsManager::SelectTab(int tab) {
    for (int i = 0; i < Count(tabs_objects); ++i) {
        // Buttons and objects must have the same length and follow the order of the tabs enum: tab
        // 2 lights button 2, shows object 2 and makes _tab video. With fewer buttons than objects,
        // at() throws.
        tabs_buttons.at(i)->color = i == tab ? colors::kWhite : colors::kGrey;
        tabs_objects[i]->SetActive(i == tab);
    }
    _tab = static_cast<tabs>(tab);
}

void SettingsManager::OnEnableMethod() {
    Selection::Set(def_settings);
}

void SettingsManager::ApplyChosenResolution() const {
    // The drop-down's entries must match resolutions in number and order, as the chosen index
    // picks the size; at() throws on an index beyond the end.
    const Vec2i size = RoundToCell(resolutions.at(vid_resolutions->value));
    Screen::SetResolution(size.x, size.y, vid_fullscreen->isOn);
}

void SettingsManager::Vid_SetResolution() {
    // The new size is applied first and asked about afterwards, so the player judges the real
    // picture. It is stored when WarningConfirm runs.
    ApplyChosenResolution();
    WarningShow(warningType::resolution);
}

void SettingsManager::SetScreenResolution() {
    ApplyChosenResolution();
    if (GameManager::Instance) GameManager::Instance->LoadStickSettings();
}

void SettingsManager::WarningShow(warningType type) {
    // One question at a time: another asked while the first is open is dropped. closed_ turns
    // false at once, before the panel appears, so a quick second press is dropped as well.
    if (!initialized || !closed_) return;
    closed_ = false;
    curWarnType_ = type;
    // Read now, because RevealWarning clears the selection a moment later.
    cachedSelectedObj_ = Selection::Current();
    revealing_ = Start(RevealWarning());
    switch (type) {
        case warningType::main_reset: return MessageOf(*warningGo).SetTerm("Settings/Warning/ResetSettings");
        case warningType::input_reset: return MessageOf(*warningGo).SetTerm("Settings/KeyBinding/ResetWarningText");
        // No term is set here, since CountDown writes the text itself each second.
        case warningType::resolution: countdown_ = Start(CountDown());
    }
}

Routine SettingsManager::RevealWarning() {
    co_await RealSeconds(kSettleSeconds);
    warningGo->SetActive(true);
    Selection::Clear();
}

// A player who cannot see the picture any more cannot answer, so silence means no.
Routine SettingsManager::CountDown() {
    // Shows 9 down to 0, a second each, so the refusal comes after ten seconds.
    for (int left = kCountdownSeconds - 1; left >= 0; --left) {
        MessageOf(*warningGo).SetText(Format("{0}\n({1}...)", Localize("Settings/Warning/SaveSettings"), left));
        co_await RealSeconds(1);
    }
    // Must stay the last step: EndWarning stops countdown_, which is this very routine.
    WarningClose();
}

void SettingsManager::WarningConfirm() {
    if (closed_) return;
    switch (curWarnType_) {
        case warningType::main_reset:
            // The store is reset first, then Initialize reads it back into the controls and
            // applies them. closed_ stays false until EndWarning.
            StaticResetAllSettings();
            Initialize();
            return EndWarning(def_settings);
        case warningType::input_reset:
            Inp_ResetKeyBinding();
            // The selection is captured by value, as another question could replace
            // cachedSelectedObj_ before the delay is over. Until then EndWarning leaves nothing
            // selected.
            Invoker::InvokeDelayed([selection = cachedSelectedObj_] { Selection::Set(selection); }, kSettleSeconds);
            return EndWarning(nullptr);
        case warningType::resolution:
            StoreChosenResolution();
            return EndWarning(tabs_buttons.at(static_cast<int>(tabs::video))->Owner());
    }
}

void SettingsManager::WarningClose() {
    if (closed_) return;
    switch (curWarnType_) {
        case warningType::main_reset: return EndWarning(def_settings);
        case warningType::input_reset: return EndWarning(cachedSelectedObj_);
        case warningType::resolution:
            // Done while closed_ is still false, so if moving the drop-down runs
            // Vid_SetResolution, the old size is applied without a new question.
            vid_resolutions->SetValue(oldResolutionIndex);
            return EndWarning(tabs_buttons.at(static_cast<int>(tabs::video))->Owner());
    }
}

void SettingsManager::EndWarning(Ref<SceneObject> selection) {
    // A question can end before its 0.1 s delay is over; unless stopped, RevealWarning would then
    // show the panel with no question open. Likewise a countdown left running could close a later
    // question.
    revealing_.Stop();
    countdown_.Stop();
    warningGo->SetActive(false);
    closed_ = true;
    // A closed screen must not take the selection from what is shown in its place.
    if (Owner()->ActiveInHierarchy()) Selection::Set(selection);
}

void SettingsManager::Inp_CloseKeyBinding() {
    Click();
    inp_keyBindingScreen->SetActive(false);
    Selection::Set(inp_keyBindingButton);
}

void SettingsManager::Inp_ResetKeyBinding() {
    Click();
    if (KeyBinding::Instance) KeyBinding::Instance->Button_RemoveBinding();
    InputBindings::ResetToDefaults();
    // Runs last so that the page is set up from the bindings as they stand after the reset.
    inp_keyBindingScreen->GetComponent<KeyBinding_UI>()->Initialize();
}

}  // namespace gloam
