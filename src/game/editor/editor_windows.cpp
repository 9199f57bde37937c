/*
 * Turns clicks and typed values into changes of the open map and of the editor's state. The tile
 * picker sets the editor's default tile and holds the index that the new-map window passes on,
 * with the two sizes, when a map is created. A layer button remembers the index of its layer and
 * hands it to the settings window, whose handlers then look the layer up at each event and write
 * straight into its data.
 */
#include "game/editor/editor_windows.h"

#include <stdexcept>

#include "game/core/c.h"
#include "game/editor/editor_controls.h"
#include "game/editor/in_editor_manager.h"
#include "game/editor/in_editor_system.h"
#include "platform/tiles/tile_layer.h"
#include "platform/widgets/widgets.h"

namespace gloam {
namespace {

constexpr float kSliderStepsPerUnit = 10;

// The reference points into the map's vector, so it must not be kept while a layer is added. An
// index past the last layer throws from at().
GloamDelversMap::LayerData& LayerAt(int index) {
    std::optional<GloamDelversMap>& map = Editor().CurrentMap;
    if (!map) throw std::logic_error("The editor has no map open.");
    return map->layersData.at(index);
}

}  // namespace

REFLECT(InEditor_TilesDropdown, Component) {
    FIELDS(selectedTile, _dd, dButPrefab, colorSelected, colorNotSelected);
    METHODS(ShowDropdown);
}

void InEditor_TilesDropdown::OnEnable() {
    editor_controls::ShowIcon(Owner(), *Editor().tilesList.at(selectedTile));
    HideDropdown();
}

void InEditor_TilesDropdown::ShowDropdown() {
    if (_dd->ActiveSelf()) return HideDropdown();
    _dd->SetActive(true);
    // The entries are rebuilt whenever the list opens, so the highlight below follows the present
    // selectedTile.
    InEditor_Manager::DestroyChildsAfter(_dd, 0);
    for (int i = 0; i < Count(Editor().tilesList); ++i) {
        const Ref<Button> entry = Instantiate(dButPrefab, _dd);
        editor_controls::ShowIcon(entry->Owner(), *Editor().tilesList[i]);
        entry->GetComponent<Image>()->color = i == selectedTile ? colorSelected : colorNotSelected;
        // The index is captured by value, because the loop variable is gone by the time of a
        // click.
        entry->onClick.Listen(this, [this, i] { SelectTile(i); });
    }
}

void InEditor_TilesDropdown::SelectTile(int index) {
    selectedTile = index;
    Editor().defaultTile = Editor().tilesList.at(index);
    Editor().TakeTile(Editor().defaultTile);
    editor_controls::ShowIcon(Owner(), *Editor().defaultTile);
    HideDropdown();
}

REFLECT(InEditor_UI_CreateNewMapWindow, Component) {
    FIELDS(_dd_sizeX, _dd_sizeY, _dd_fillTile);
    METHODS(ShowUI, Btn_CreateNewMap);
}

void InEditor_UI_CreateNewMapWindow::OnCreate() {
    std::vector<std::string> options;
    for (const c::MapSizes size : EnumValues<c::MapSizes>()) {
        options.push_back("Editor/MapSizes/" + EnumName(size));
        // Filled in step with the options, since Btn_CreateNewMap uses the position chosen in a
        // dropdown as the index into this list.
        mapSizes_.push_back(static_cast<int>(size));
    }
    _dd_sizeX->options = _dd_sizeY->options = options;
}

void InEditor_UI_CreateNewMapWindow::Btn_CreateNewMap() const {
    InEditor_System::Instance->CreateNewFile_Map(mapSizes_.at(_dd_sizeX->Value()), mapSizes_.at(_dd_sizeY->Value()),
                                                 _dd_fillTile->selectedTile);
}

REFLECT(InEditor_UI_LayerButton, Component) {
    FIELDS(_btn_SelectLayer, _btn_ShowLayer, _btn_Preferences);
    METHODS(ShowLayer, ShowPreferences);
}

void InEditor_UI_LayerButton::SetAsLayerButton(std::function<void()> action, int layerIndex) {
    // Set before UpdateEye, which finds the tile layer through it.
    layerIndex_ = layerIndex;
    Owner()->SetName(Format("Layer{0}", layerIndex));
    _btn_SelectLayer->onClick.Listen(this, std::move(action));
    ChangeButtonText(LayerAt(layerIndex).layerID);
    UpdateEye();
}

void InEditor_UI_LayerButton::SetAsPlusButton(std::function<void()> action) {
    Owner()->SetName("AddLayer");
    _btn_SelectLayer->onClick.Listen(this, std::move(action));
    // A plus button has no layer, so the two buttons that act on layerIndex_ are put away.
    _btn_ShowLayer->Owner()->SetActive(false);
    _btn_Preferences->Owner()->SetActive(false);
    ChangeButtonText("[+]");
    SetSelectedState(false);
}

void InEditor_UI_LayerButton::SetSelectedState(bool selected) const {
    editor_controls::Highlight(_btn_SelectLayer, selected);
}

void InEditor_UI_LayerButton::ChangeButtonText(std::string_view text) const {
    _btn_SelectLayer->GetComponentInChildren<Label>(Inactive::Include)->SetText(InertText(text));
}

// The tile layer's own active state is the record of visibility; the button keeps no flag.
// ShowLayer therefore updates the eye after the switch, not before.
bool InEditor_UI_LayerButton::IsLayerShown() const {
    return Editor().tilemap_Floor.at(layerIndex_)->Owner()->ActiveSelf();
}

void InEditor_UI_LayerButton::UpdateEye() const {
    _btn_ShowLayer->Owner()->Child(0)->GetComponent<Image>()->SetEnabled(IsLayerShown());
}

void InEditor_UI_LayerButton::ShowLayer() const {
    Editor().ShowTileFloorLayer(layerIndex_, !IsLayerShown());
    UpdateEye();
}

void InEditor_UI_LayerButton::ShowPreferences() const {
    InEditor_System::Instance->LayerPreferences->ShowLayer(layerIndex_);
}

REFLECT(InEditor_UI_LayerPreferences, Component) {
    FIELDS(_layerID_InputField, _layerSpeedMod_InputField, _layerNumber, _layerTypesDD, _layerSpeedMod_Slider);
    METHODS(ShowWindow, IF_OnChangeID, DD_OnChangeType, Slider_OnChangeSpeedMod, IF_OnChangeSpeedMod);
}

void InEditor_UI_LayerPreferences::OnCreate() {
    for (const FloorSurfaceTypes surface : EnumValues<FloorSurfaceTypes>())
        _layerTypesDD->options.push_back("Editor/Surfaces/" + EnumName(surface));
}

// The controls are written without their events, which would round the layer's speed to the slider's steps.
void InEditor_UI_LayerPreferences::ShowLayer(int layerIndex) {
    layerIndex_ = layerIndex;
    ShowWindow(true);
    const GloamDelversMap::LayerData& layer = LayerAt(layerIndex);
    _layerID_InputField->text = layer.layerID;
    _layerNumber->SetText(ToText(layer.layerNumber));
    // The stored type is not used directly: Surface() turns a position outside the list into
    // Ground, so the dropdown gets one that exists.
    _layerTypesDD->value = IndexOf(EnumValues<FloorSurfaceTypes>(), layer.Surface());
    // A speed of 1.25 stands at 12.5 on the slider.
    _layerSpeedMod_Slider->value = layer.speedModifier * kSliderStepsPerUnit;
    _layerSpeedMod_InputField->text = ToText(layer.speedModifier);
}

void InEditor_UI_LayerPreferences::ShowWindow(bool show) const {
    Owner()->SetActive(show);
    // IF_OnChangeID writes the layer's data and leaves its button alone, so the buttons are
    // updated on closing.
    if (!show) Editor().UpdateTileLayerButtons();
}

void InEditor_UI_LayerPreferences::IF_OnChangeID() const {
    LayerAt(layerIndex_).layerID = _layerID_InputField->Text();
}

void InEditor_UI_LayerPreferences::DD_OnChangeType() const {
    LayerAt(layerIndex_).layerType = _layerTypesDD->Value();
}

void InEditor_UI_LayerPreferences::Slider_OnChangeSpeedMod() const {
    // The slider counts tenths, so 15 gives a speed of 1.5. The result is written to the text
    // field directly, as in ShowLayer.
    const float speed = Clamp(_layerSpeedMod_Slider->Value() / kSliderStepsPerUnit, 0, GloamDelversMap::kFastestLayer);
    LayerAt(layerIndex_).speedModifier = speed;
    _layerSpeedMod_InputField->text = ToText(speed);
}

void InEditor_UI_LayerPreferences::IF_OnChangeSpeedMod() const {
    const std::optional<float> typed = ParseFloat(_layerSpeedMod_InputField->Text());
    // Text that is not a number leaves the speed as it was. NaN needs its own test, because it
    // fails the comparisons that a clamp rests on.
    if (!typed || std::isnan(*typed)) return;
    // Typing 5 gives the layer a speed of 2 and puts the slider at 20.
    const float speed = Clamp(*typed, 0, GloamDelversMap::kFastestLayer);
    LayerAt(layerIndex_).speedModifier = speed;
    _layerSpeedMod_Slider->value = speed * kSliderStepsPerUnit;
}

}  // namespace gloam
