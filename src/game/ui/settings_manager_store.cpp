/*
 * Keeps the settings in FileBasedPrefs, with tables that tie each control to its key, its fallback
 * and its reset value. ReadStoredSettings fills the controls from the keys, and the Store methods
 * write single controls back. The static queries such as IsOn and ValueOf ask the live control
 * when there is an Instance and otherwise read the key, so game code can use them without the
 * settings screen. Resolution goes its own way: it is stored as a width and a height, while the
 * dropdown works with an index into resolutions.
 */
#include "game/ui/settings_manager.h"

#include "game/core/file_based_prefs.h"
#include "platform/input/input.h"
#include "platform/localization/localization.h"
#include "platform/render/screen.h"
#include "platform/widgets/widgets.h"

namespace gloam {
namespace {

using Prefs = FileBasedPrefs;
using Settings = SettingsManager;

// Marks a setting that the full reset leaves alone.
constexpr int kKept = -1;
// As a default: on once the guild is large enough to be worth saving.
constexpr int kOnForLargeGuild = -2;
// The level must be above this: a guild of level 10 still gets off as its default, one of level 11
// gets on.
constexpr int kLargeGuildLevel = 10;

// Ties a control, named by member pointer, to its key. The table therefore needs no instance, and
// the static functions can use it before the settings screen exists.
template <class Control, class Value>
struct Setting {
    Ref<Control> SettingsManager::*control;
    std::string_view key;
    // Used while the key is absent; nothing is written to the store by reading it.
    Value fallback;
    // Written by the full reset, and free to differ from the fallback: set_blur starts on but is
    // reset to off.
    Value reset;
};

// IsOn and Store look their toggle up here and use the row unchecked, so a toggle passed to either
// needs a row.
constexpr Setting<Toggle, int> kToggles[] = {
    {&Settings::main_autoTarget, "autoTarget", 0, 1},
    {&Settings::main_countFPS, "fps", 0, 0},
    {&Settings::main_autoGetDrop, "autoloot", 1, 1},
    {&Settings::main_blood, "blood", 1, 1},
    {&Settings::main_autoEquip, "autoEquip", 0, 0},
    {&Settings::main_destrWithoutWarn, "destrWithoutWarning", 0, kKept},
    {&Settings::main_hidePassEffs, "hidePassEffs", 0, 0},
    {&Settings::main_altCursor, "aimCursor", 0, kKept},
    {&Settings::main_targetSelection, "cursorSelection", 0, 0},
    {&Settings::main_autoSave, "Autosave", 0, 1},
    {&Settings::inp_forcedLockOn, "inp_forcedLockOn", 1, kKept},
    {&Settings::inp_stickFloat, "stick", 1, 1},
    {&Settings::inp_stickRun, "stickRun", 0, 0},
    {&Settings::inp_altStickMod, "inp_altStickMod", 0, kKept},
    {&Settings::inp_viewWithStick, "inp_viewWithStick", 0, kKept},
    {&Settings::main_vibration, "gamepadVibration", 1, kKept},
    {&Settings::main_vibration_UI, "gamepadVibrationUI", 1, kKept},
    {&Settings::vid_fullscreen, "set_fullscreen", 1, 1},
    {&Settings::vid_vsync, "set_vsync", 0, 0},
    {&Settings::vid_light, "set_light", 0, 1},
    {&Settings::vid_otherLight, "set_otherLight", 0, 0},
    {&Settings::vid_shadows, "set_shadows", 0, kKept},
    {&Settings::vid_hdr, "set_hdr", 0, kKept},
    {&Settings::vid_blur, "set_blur", 1, 0},
    {&Settings::vid_efPoisn, "set_efPoisn", 1, 1},
    {&Settings::vid_efDmg, "set_efDmg", 1, 1},
    {&Settings::vid_popups, "set_popups", 1, 1},
    {&Settings::vid_otherEffects, "set_otherEffs", 1, 1},
    {&Settings::vid_pixelPerfect, "set_pixelPerfect", 0, kKept},
    {&Settings::cam_offset, "camSmart", 1, 1},
    {&Settings::cam_shake, "camShake", 1, 1},
    {&Settings::destr_enableFilters, "set_destrFilters", 0, 0},
    {&Settings::destr_filtEquip, "set_destrFiltEquip", 0, 0},
    {&Settings::destr_filtEquipIfBad, "destr_filtEquipIfBad", 1, 1},
    {&Settings::destr_filtEquipIfNotDuplicate, "destr_filtEquipIfNotDuplicate", 0, kKept},
    {&Settings::destr_equipRings, "destr_equipRings", 0, kKept},
    {&Settings::destr_filtUnused, "set_destrFiltUnused", 0, 0},
    {&Settings::destr_unusedArts, "destrUnusedArts", 0, 0},
    {&Settings::destr_unusedGems, "destrUnusedGems", 0, kKept},
    {&Settings::destr_unusedIngots, "destrUnusedIngots", 0, kKept},
    {&Settings::login_gameServices, "set_logToGameServices", 1, kKept},
    {&Settings::login_CloudSync, "set_CloudSync", 1, kKept},
    {&Settings::login_autosaveCloud, "set_autosaveCloud", kOnForLargeGuild, kKept},
    {&Settings::login_autosaveLocal, "set_autosaveLocal", kOnForLargeGuild, kKept},
    {&Settings::login_autosaveGameServices, "set_CloudGameServices", 1, kKept},
};

// A slider has to be in this table or in the stepped one below, as StoredValue and Store use the
// row found here unchecked. The table also fixes the type under which the key is written and read.
constexpr Setting<Slider, float> kSliders[] = {
    {&Settings::inp_stickSens, "sens", 3, 4.2f},
    {&Settings::inp_arrowsSize, "arrows", 1, 1},
    {&Settings::inp_gamepadVibrIntens, "gamepadVibrIntens", 1, kKept},
    {&Settings::inp_cursorSize, "inp_cursorSize", 1, kKept},
    {&Settings::vid_brightness, "set_brightness", 14, 14},
    {&Settings::cam_speed, "CamSmooth", 0.085f, 0.085f},
    {&Settings::sound_volSound, "sound", 1, 0.8f},
    {&Settings::sound_volMusic, "music", 0.8f, 0.65f},
};

// These are stored as integers.
constexpr Setting<Slider, int> kSteppedSliders[] = {
    {&Settings::vid_fps, "set_fps", 0, 1},
    {&Settings::destr_equipPrice, "set_destrFiltEquip_price", 50, 50},
};

// What the reset writes besides: settings with controls of other kinds, and keys that only older saves still carry.
constexpr std::pair<std::string_view, int> kOtherResets[] = {
    {"uiMin", 1},
    {"showInpTips", 1},
    {"set_destrFiltEquip_quality", 0},
    {"autoDestroy", 0},
    {"vibration", 1},
    {"dirArrow", 1},
    {"uiMobsC", 1},
    {"uiHide", 0},
    {"set_popFloat", 1},
    {"set_destrFiltUnused_price", 50},
};

constexpr float kMinCameraSmoothing = 0.2f;
constexpr Vec2i kStandardResolution{1280, 800};

// Null for a control that the table does not list.
template <class Row, size_t N>
const Row* Find(const Row (&table)[N], decltype(Row::control) control) {
    // Compares member pointers, so a control is found by which member it is, whether or not any
    // object holds it.
    const auto row = std::ranges::find(table, control, &Row::control);
    return row == std::end(table) ? nullptr : row;
}

bool StoredOn(const Setting<Toggle, int>& setting) {
    const bool byGuild = setting.fallback == kOnForLargeGuild;
    // The guild's level matters only until the key exists; after that the player's own choice is
    // read, however the guild grows.
    const int fallback = byGuild ? Prefs::GetInt("guildLvl") > kLargeGuildLevel : setting.fallback;
    // Only a stored 1 counts as on; other numbers read as off.
    return Prefs::GetInt(setting.key, fallback) == 1;
}

float StoredValue(SettingsManager::SliderSetting control) {
    // The stepped table is asked first because its keys hold integers. A control missing there
    // must then be in kSliders.
    if (const auto* stepped = Find(kSteppedSliders, control)) {
        return static_cast<float>(Prefs::GetInt(stepped->key, stepped->fallback));
    }
    const auto* setting = Find(kSliders, control);
    const float value = Prefs::GetFloat(setting->key, setting->fallback);
    // Camera smoothing is read as 0.2 to 1 whatever the key holds, so the fallback of 0.085 comes
    // out as 0.2.
    return control == &Settings::cam_speed ? Clamp(value, kMinCameraSmoothing, 1) : value;
}

int StoredGlyphSet() {
    constexpr int kNotForced = -1;
    // A glyph set chosen by the player is kept under its own key and goes before the one in
    // "gamepadStyle".
    const int forced = Prefs::GetInt("gamepadStyle_forced", kNotForced);
    return forced != kNotForced ? forced : Prefs::GetInt("gamepadStyle");
}

// Splits the single old vibration key into two, once per save: the marker key written at the end
// makes later calls return at once. An absent old key counts as on and changes neither new key.
// The minimal HUD is switched on in the same pass, whatever the old value was.
void MigrateVibration() {
    if (Prefs::HasKey("1.32.1_resetVibr")) return;
    if (Prefs::GetInt("vibration", 1) == 0) {
        Prefs::SetInt("gamepadVibration", 0);
        Prefs::SetInt("gamepadVibrationUI", 0);
    }
    Prefs::SetInt("uiMin", 1);
    Prefs::SetInt("1.32.1_resetVibr", 1);
}

Vec2i StoredResolution(Vec2i fallback) {
    return {Prefs::GetInt("set_resX", fallback.x), Prefs::GetInt("set_resY", fallback.y)};
}

void StoreResolution(Vec2i size) {
    Prefs::SetInt("set_resX", size.x);
    Prefs::SetInt("set_resY", size.y);
}

// Picks a size by the shape of the display: 2400x1080 has ratio 2.22 and gets 1480x720, 1920x1080
// has 1.78 and gets 1280x800, and 1280x1024 has 1.25 and gets 1280x1024. A ratio of exactly 1.8 or
// 1.4 falls to the narrower choice. The current screen size stands in for a display size that was
// not stored.
Vec2 ResolutionForDisplay() {
    constexpr float kWide = 1.8f;
    constexpr float kOrdinary = 1.4f;
    const Vec2i display{Prefs::GetInt("defRes_X", Screen::Width()), Prefs::GetInt("defRes_Y", Screen::Height())};
    const float ratio = display.ToVec2().x / display.ToVec2().y;
    return ratio > kWide ? Vec2(1480, 720) : ratio > kOrdinary ? kStandardResolution.ToVec2() : Vec2(1280, 1024);
}

}  // namespace

bool SettingsManager::IsOn(ToggleSetting setting) {
    // The live toggle goes first because it may already show a change that has not been stored.
    const Ref<Toggle> live = Instance ? (*Instance).*setting : nullptr;
    return live ? live->isOn : StoredOn(*Find(kToggles, setting));
}

float SettingsManager::ValueOf(SliderSetting setting) {
    const Ref<Slider> live = Instance ? (*Instance).*setting : nullptr;
    return live ? live->value : StoredValue(setting);
}

InputTypes SettingsManager::DefaultInputType() {
    return Input::HasTouchScreen() ? InputTypes::STICK : InputTypes::PC;
}

InputTypes SettingsManager::StoredInputType() {
    const int stored = Prefs::GetInt("input", static_cast<int>(DefaultInputType()));
    // A number outside the range is pulled to its nearer end, so one above PC is read as PC.
    return static_cast<InputTypes>(Clamp(stored, 0, static_cast<int>(InputTypes::PC)));
}

InputTypes SettingsManager::CurrentInputType() {
    return Instance ? Instance->input_type : StoredInputType();
}

bool SettingsManager::AutoLockOn() {
    // Auto-target covers all inputs; the forced lock-on adds to it for the gamepad alone.
    return IsOn(&Settings::main_autoTarget) ||
           (CurrentInputType() == InputTypes::GAMEPAD && IsOn(&Settings::inp_forcedLockOn));
}

bool SettingsManager::NeedVibration(bool UI) {
    return IsOn(UI ? &Settings::main_vibration_UI : &Settings::main_vibration);
}

float SettingsManager::VibrationIntensity() {
    return ValueOf(&Settings::inp_gamepadVibrIntens);
}

void SettingsManager::UpdateCurrentLocalization() {
    const int language = Prefs::GetInt("lang");
    // Numbers other than 1 and 2 give English.
    Localization::SetLanguageCode(language == 1 ? "ru" : language == 2 ? "uk" : "en");
}

// Writes keys and leaves the toggles and sliders alone, so with a live Instance IsOn and ValueOf
// go on answering from the old controls until these are read again.
void SettingsManager::StaticResetAllSettings() {
    Prefs::SetInt("input", static_cast<int>(DefaultInputType()));
    const auto resetAll = [](const auto& table, auto write) {
        for (const auto& setting : table) {
            // The marker works for the float table too, since -1 is exact as a float. "aimCursor"
            // is one key that is passed over here.
            if (setting.reset != kKept) write(setting.key, setting.reset);
        }
    };
    resetAll(kToggles, Prefs::SetInt);
    resetAll(kSteppedSliders, Prefs::SetInt);
    resetAll(kSliders, Prefs::SetFloat);
    for (const auto& [key, value] : kOtherResets) Prefs::SetInt(key, value);

    // The list of resolutions belongs to the instance, so without one the standard size is stored
    // instead of one that fits the display.
    if (Instance) {
        Instance->StoreDefaultResolution();
    } else {
        StoreResolution(kStandardResolution);
        Prefs::SetInt("set_hdr", 0);
    }
    // Runs after the writes above because it takes both the size and the fullscreen flag from the
    // store.
    ApplyStoredResolution(kStandardResolution);
    Log::Info("RESETED");
}

void SettingsManager::ApplyStoredResolution(Vec2i fallback) {
    const Vec2i size = StoredResolution(fallback);
    Screen::SetResolution(size.x, size.y, Prefs::GetInt("set_fullscreen", 1) == 1);
}

int SettingsManager::DefaultResoulution() {
    // A size missing from the list gives a negative index, which becomes 0, the first entry. The
    // list must not be empty, as at() would throw.
    const int index = std::max(IndexOf(resolutions, ResolutionForDisplay()), 0);
    Log::Info(" - MIN RESOLUTION: ({0}, {1})", resolutions.at(index).x, resolutions.at(index).y);
    // Besides returning the index this moves the dropdown, so calling it changes what the player
    // sees.
    if (vid_resolutions) vid_resolutions->value = index;
    return index;
}

void SettingsManager::StoreDefaultResolution() {
    StoreResolution(RoundToCell(resolutions.at(DefaultResoulution())));
}

void SettingsManager::StoreChosenResolution() {
    // Kept up to date here so that it names the entry whose size is in the store.
    oldResolutionIndex = vid_resolutions->value;
    StoreResolution(RoundToCell(resolutions.at(oldResolutionIndex)));
    for (const char* key : {"set_resX", "set_resY"}) Log::Info("{0} UPDATED: {1}", key, Prefs::GetInt(key));
}

void SettingsManager::InitResolutions() {
    const Vec2 stored = StoredResolution(Screen::Size()).ToVec2();
    std::vector<std::string> options;
    oldResolutionIndex = 0;
    for (const Vec2 size : resolutions) {
        // The option is not yet added, so the count is the index it will get. A stored size that
        // matches no entry leaves index 0 selected.
        if (size == stored) oldResolutionIndex = Count(options);
        options.push_back(Format("{0}x{1}", size.x, size.y));
    }
    if (!vid_resolutions) return;
    vid_resolutions->options = std::move(options);
    vid_resolutions->value = oldResolutionIndex;
}

// The controls are written without raising their handlers, which could overwrite keys that are still to be read.
// CallAllFunctions runs them afterwards.
void SettingsManager::ReadStoredSettings() {
    // Goes before the toggles are read, as it may write the vibration and uiMin keys they are
    // filled from.
    MigrateVibration();
    if (!Prefs::HasKey("1.21.5_resetRes")) {
        StoreDefaultResolution();
        Prefs::SetInt("1.21.5_resetRes", 1);
    }
    // Comes after the one-time default above, so that the dropdown selects the size just stored.
    InitResolutions();

    for (const auto& setting : kToggles) {
        // A page may lack some of the controls; those are skipped and their keys stay as they are.
        if (const Ref<Toggle> toggle = this->*setting.control) toggle->isOn = StoredOn(setting);
    }
    for (const Ref<Toggle>& toggle : inp_toggleMinUI) toggle->isOn = Prefs::GetInt("uiMin", 1) == 1;
    for (const Ref<Toggle>& toggle : inp_showTips) toggle->isOn = Prefs::GetInt("showInpTips", 1) == 1;

    const auto readSliders = [this](const auto& table) {
        for (const auto& setting : table) {
            const Ref<Slider> slider = this->*setting.control;
            // Holds the value within the slider's own limits, which may be narrower than what an
            // earlier save contains.
            if (slider) slider->value = Clamp(StoredValue(setting.control), slider->minValue, slider->maxValue);
        }
    };
    readSliders(kSliders);
    readSliders(kSteppedSliders);

    const auto choose = [](Ref<Dropdown> list, int option) {
        // An option the list does not have, such as 5 in a list of three, selects the first entry.
        if (list) list->value = HasIndex(list->options, option) ? option : 0;
    };
    choose(main_language, Prefs::GetInt("lang"));
    choose(inp_gamepadIconsType, StoredGlyphSet());
    choose(destr_equipQuality, Prefs::GetInt("set_destrFiltEquip_quality"));
    if (destr_equipPriceValue) destr_equipPriceValue->text = ToText(StoredValue(&Settings::destr_equipPrice));
    input_type = StoredInputType();
}

void SettingsManager::Store(ToggleSetting setting) {
    // Without the control nothing is written, so the stored choice survives.
    if (this->*setting) Prefs::SetInt(Find(kToggles, setting)->key, (this->*setting)->isOn);
}

void SettingsManager::Store(SliderSetting setting) {
    if (!(this->*setting)) return;
    const float value = (this->*setting)->value;
    // Has to choose the same table as StoredValue, or a key would be written as one type and read
    // as another. Stepped values lose their fraction: 59.9 is stored as 59.
    if (const auto* stepped = Find(kSteppedSliders, setting)) {
        Prefs::SetInt(stepped->key, TruncateToInt(value));
    } else {
        Prefs::SetFloat(Find(kSliders, setting)->key, value);
    }
}

}  // namespace gloam
