/*
 * Runs the filter settings for destroying items: which groups are usable, the quality limit, the
 * price limit and the path a gamepad takes through the page. CommitFilterSwitch stores a switch,
 * then locks or frees the controls under it and has Dest_UpdateNavigation link them afresh. The
 * price has two controls, a slider and a text field, and both end in Destr_SliderEquipPrice, which
 * makes the text follow the slider. Destr_Init rebuilds the quality list and runs again on a
 * change of quality or language.
 */
#include "game/ui/settings_manager.h"

#include "game/core/file_based_prefs.h"
#include "game/core/texts.h"
#include "game/saving/backend_login.h"
#include "platform/widgets/widgets.h"

namespace gloam {
namespace {

constexpr std::array<std::uint32_t, 4> kQualityColors{0xFF6D00, 0xFF3100, 0xFF00C5, 0x007FFF};
constexpr int kLeastPrice = 50;
constexpr int kGreatestPrice = 1000;

std::string QualityName(int entry) {
    // The terms count from 1 and the entries from 0, so entry 0 asks for Rare1.
    return LocalizeUpper(Format("UI/Inventory/Rare{0}_He", entry + 1));
}

void Light(Label& caption, bool lit) {
    caption.color = lit ? colors::kWhite : colors::kGrey;
}

void EnableGroup(std::initializer_list<Ref<Control>> controls, const std::vector<Ref<Label>>& captions, bool usable) {
    for (const Ref<Control>& control : controls) control->interactable = usable;
    for (const Ref<Label>& caption : captions) Light(*caption, usable);
}

Ref<Control> SaveButton(Ref<SceneObject> BackendLogin::*button) {
    // Gives null when there is no login object or the button is not set, which leaves the
    // navigation link empty.
    const Ref<SceneObject> object = BackendLogin::Instance ? (*BackendLogin::Instance).*button : nullptr;
    return object ? object->GetComponent<Control>() : nullptr;
}

}  // namespace

void SettingsManager::Destr_Init() {
    constexpr int kRgbDigits = 6;
    destr_equipQuality->options.clear();
    for (int entry = 0; entry < Count(kQualityColors); ++entry) {
        // The tag takes red, green and blue only, so anything after the first six digits is cut
        // off.
        const std::string color = Color::FromRgb(kQualityColors[entry]).ToHex().substr(0, kRgbDigits);
        destr_equipQuality->options.push_back(Format("<color=#{0}>{1}</color>", color, QualityName(entry)));
    }
    destr_equipQuality->RefreshCaption();
    // Has to follow RefreshCaption: it replaces the caption with the bare name, free of the color
    // tag that the option carries.
    destr_equipQuality->caption->SetText(QualityName(destr_equipQuality->value));
}

void SettingsManager::CommitFilterSwitch(ToggleSetting setting) {
    Commit(setting);
    const bool filtering = destr_enableFilters->isOn;
    for (const Ref<Toggle>& group : {destr_filtEquip, destr_filtUnused}) {
        group->interactable = filtering;
        Light(*group->GetComponentInChildren<Label>(Inactive::Include), filtering);
    }
    // A group's details need both the main switch and the group's own. With filters off and
    // destr_filtEquip on they are locked, yet destr_filtEquip keeps its state for when filters
    // return.
    EnableGroup({destr_filtEquipIfBad, destr_equipPrice, destr_equipPriceValue, destr_equipQuality,
                 destr_filtEquipIfNotDuplicate, destr_unusedArts, destr_equipRings},
                destr_changeIfEquip, filtering && destr_filtEquip->isOn);
    EnableGroup({destr_unusedGems, destr_unusedIngots}, destr_changeIfUnused, filtering && destr_filtUnused->isOn);
    Dest_UpdateNavigation();
}

void SettingsManager::Destr_DropdownEquipQuality() {
    Click();
    const int entry = destr_equipQuality->value;
    destr_equipQuality->GetComponent<Image>()->color = Color::FromRgb(kQualityColors.at(entry));
    Destr_Init();
    FileBasedPrefs::SetInt("set_destrFiltEquip_quality", entry);
}

void SettingsManager::Destr_SliderEquipPrice() {
    // Truncates and then clamps, so 237.9 shows as 237 and 20 shows as 50.
    destr_equipPriceValue->text = ToText(Clamp(TruncateToInt(destr_equipPrice->value), kLeastPrice, kGreatestPrice));
    Destr_EquipChangePrice();
}

// Runs when the editing ends; clamping at every key would turn the 1 of 100 into 50.
void SettingsManager::Destr_InputEquipPrice() {
    if (const std::optional<int> typed = ParseInt(destr_equipPriceValue->text)) {
        destr_equipPrice->SetValue(static_cast<float>(Clamp(*typed, kLeastPrice, kGreatestPrice)));
    }
    // Runs even when the text is no number; the field then goes back to the slider's price. A
    // typed 5000 is clamped to 1000 before it reaches the slider.
    Destr_SliderEquipPrice();
}

void SettingsManager::Dest_UpdateNavigation() {
    const bool equipment = destr_filtEquip->isOn;
    destr_filtEquip->up = destr_enableFilters;
    // With the equipment group off its details are skipped in both directions, so the focus never
    // lands on a locked control there.
    destr_filtEquip->down = equipment ? destr_filtEquipIfBad : destr_filtUnused;
    destr_filtUnused->up = equipment ? destr_equipRings : destr_filtEquip;
    destr_filtUnused->down =
        destr_filtUnused->isOn ? Ref<Control>(destr_unusedGems) : SaveButton(&BackendLogin::buttonSave_local);
    destr_unusedIngots->down = SaveButton(&BackendLogin::buttonLoad_cloud);
}

}  // namespace gloam
