// The editor's smaller pieces of interface: the new-map window with its tile picker, and the buttons and the settings
// window of the floor layers.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class Button;
class Dropdown;
class InputField;
class Label;
class Slider;

class InEditor_TilesDropdown : public Component {
public:
    int selectedTile = 0;
    Ref<SceneObject> _dd;
    Ref<Button> dButPrefab;
    Color colorSelected, colorNotSelected;

    void OnEnable() override;
    // Closes the list if it is open.
    void ShowDropdown();
    void HideDropdown() const { _dd->SetActive(false); }
    void SelectTile(int index);
};

class InEditor_UI_CreateNewMapWindow : public Component {
public:
    Ref<Dropdown> _dd_sizeX, _dd_sizeY;
    Ref<InEditor_TilesDropdown> _dd_fillTile;

    void OnCreate() override;
    void ShowUI(bool show) const { Owner()->SetActive(show); }
    void Btn_CreateNewMap() const;

private:
    std::vector<int> mapSizes_;
};

class InEditor_UI_LayerButton : public Component {
public:
    Ref<Button> _btn_SelectLayer, _btn_ShowLayer, _btn_Preferences;

    void SetAsLayerButton(std::function<void()> action, int layerIndex);
    void SetAsPlusButton(std::function<void()> action);
    void SetSelectedState(bool selected) const;
    void ChangeButtonText(std::string_view text) const;
    void ShowLayer() const;
    void ShowPreferences() const;

private:
    bool IsLayerShown() const;
    void UpdateEye() const;

    int layerIndex_ = 0;
};

// What is changed here applies to the layer at once.
class InEditor_UI_LayerPreferences : public Component {
public:
    Ref<InputField> _layerID_InputField, _layerSpeedMod_InputField;
    Ref<Label> _layerNumber;
    Ref<Dropdown> _layerTypesDD;
    Ref<Slider> _layerSpeedMod_Slider;

    void OnCreate() override;
    void ShowLayer(int layerIndex);
    void ShowWindow(bool show) const;
    void IF_OnChangeID() const;
    void DD_OnChangeType() const;
    void Slider_OnChangeSpeedMod() const;
    void IF_OnChangeSpeedMod() const;

private:
    int layerIndex_ = 0;
};

}  // namespace gloam
