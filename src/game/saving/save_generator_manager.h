// The developers' save editor, the scene "SaveGenerator", to which nothing in the game leads. It shows one page of the
// local save file as rows; saving stores the rows and writes the file again.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class Button;
class Dropdown;
class InputField;
class Label;
class SavingData;

// One stored number.
class SaveGenerator_Item : public Component {
public:
    Ref<Label> title;
    Ref<InputField> textField;
    std::string key;

    // The title is the text of the term `langPref` + `s`, if there is one.
    void UpdateItem(const std::string& s, int value, const std::string& langPref);
    void UpdateItem_CustomTitle(const std::string& s, int value, const std::string& _title);
    void OnChangeValue();
};

class SaveGenerator_Manager : public Component {
public:
    static inline Ref<SaveGenerator_Manager> Instance;

    Shared<SavingData> Save;
    Ref<SaveGenerator_Item> ItemPrefab;
    Ref<SceneObject> ItemParent;
    Ref<Dropdown> dropdown, dropdownLang;
    Ref<Button> BtnSave, BtnLoad;
    Ref<InputField> coinsField, gemsField;
    std::vector<Ref<SaveGenerator_Item>> items;

    void OnCreate() override { Instance = this; }
    void SetLanguage();
    void LoadFunction();
    void SaveFunction();
    void ResetAllFuntion();
    void SetAsNotSaved();

private:
    SaveGenerator_Item& AddRow();
    void AddPage(int page);
    void AddAttributes();
    void AddPets();
    void TintControls(Color pageAndLoad, Color save);
};

}  // namespace gloam
