/*
 * Turns one page of the local save document into editable rows and carries the edited numbers back
 * through the preference store. LoadFunction reads the file, then AddPage picks a key list, the
 * attributes or the pets and builds rows that carry the store's own keys. An edited row reports to
 * the manager through Instance, which recolours the controls. SaveFunction puts the rows into the
 * store, has SavingData write a new document from it, and loads that again.
 */
#include "game/saving/save_generator_manager.h"

#include "game/core/file_based_prefs.h"
#include "game/saving/saving_data_keys.h"
#include "platform/localization/localization.h"
#include "platform/widgets/widgets.h"

namespace gloam {

REFLECT(SaveGenerator_Item, Component) {
    FIELDS(title, textField);
    METHODS(OnChangeValue);
}

REFLECT(SaveGenerator_Manager, Component) {
    FIELDS(ItemPrefab, ItemParent, dropdown, BtnSave, BtnLoad, dropdownLang, coinsField, gemsField);
    METHODS(SetLanguage, LoadFunction, SaveFunction, ResetAllFuntion);
}

namespace {

using namespace document;
using Prefs = FileBasedPrefs;

// The first pages show the document's first key lists; these are their title prefixes.
constexpr std::array kListPages{"", "", "locations_", "trash_", "item_"};
// Which of kKeyLists each of those pages shows.
constexpr std::array kListOfPage{0, 1, 2, 4, 3};
// Follows the list pages, which take 0 to 4, so it must grow with kListPages.
constexpr int kAttributesPage = 5;
// Matched by index with kAttributes, as kPetTitles is with kPetValues; a new entry there needs a
// title here.
constexpr std::array kAttributeTitles{" END:", " STR:", " AGL:", " INT:"};
constexpr std::array kPetTitles{"", " hp", " dmg", " def"};

// A document may hold fewer values than there are keys today; the missing ones show as 0.
int ValueAt(const Doc::Numbers& values, int index) {
    return HasIndex(values, index) ? values[index] : 0;
}

void Tint(const Component& control, Color color) {
    control.GetComponentInChildren<Label>()->color = color;
}

// Throws DataError for what is not a whole number.
int NumberIn(const InputField& field) {
    return Node::Plain(field.Text()).AsInt();
}

}  // namespace

void SaveGenerator_Item::UpdateItem(const std::string& s, int value, const std::string& langPref) {
    // Without a term the prefix alone is the title: key "x" on the trash page reads "trash_ (x)".
    UpdateItem_CustomTitle(s, value, Localization::Has(langPref + s) ? Localization::Get(langPref + s) : langPref);
}

void SaveGenerator_Item::UpdateItem_CustomTitle(const std::string& s, int value, const std::string& _title) {
    key = s;
    title->SetText(Format("{0} ({1})", _title, s));
    textField->text = ToText(value);
    textField->label->color = colors::kWhite;
}

void SaveGenerator_Item::OnChangeValue() {
    textField->label->color = colors::kGreen;
    SaveGenerator_Manager::Instance->SetAsNotSaved();
}

void SaveGenerator_Manager::SetLanguage() {
    Localization::SetLanguage(dropdownLang->Value() == 0 ? Language::russian : Language::english);
}

void SaveGenerator_Manager::LoadFunction() {
    SetLanguage();
    // The file is read before the old rows go, so a read that throws leaves them in place.
    Save = SavingData::Load();
    Save->LoadSavingDataClas();
    items.clear();
    TintControls(colors::kWhite, colors::kWhite);
    // The purse fields come from the store, while the rows below come from the document just read.
    coinsField->text = ToText(Prefs::GetInt("money"));
    gemsField->text = ToText(Prefs::GetInt("gems"));
    ItemParent->DestroyChildren();
    AddPage(dropdown->Value());
}

void SaveGenerator_Manager::SaveFunction() {
    // Before the first load the two fields are empty, and mean nothing.
    if (!Save) return;
    // CreateSave builds its document from the store, not from the rows, so the edits must be
    // stored first. Keys that are not on this page go into the file with the values the store has.
    for (const Ref<SaveGenerator_Item>& row : items) Prefs::SetInt(row->key, NumberIn(*row->textField));
    Prefs::SetInt("money", NumberIn(*coinsField));
    Prefs::SetInt("gems", NumberIn(*gemsField));
    Save->CreateSave();
    LoadFunction();
}

void SaveGenerator_Manager::ResetAllFuntion() {
    for (const Ref<SaveGenerator_Item>& row : items) row->textField->SetText("0");
}

void SaveGenerator_Manager::SetAsNotSaved() {
    TintControls(colors::kRed, colors::kGreen);
}

void SaveGenerator_Manager::TintControls(Color pageAndLoad, Color save) {
    Tint(*dropdown, pageAndLoad);
    Tint(*BtnLoad, pageAndLoad);
    Tint(*BtnSave, save);
}

SaveGenerator_Item& SaveGenerator_Manager::AddRow() {
    return *items.emplace_back(Instantiate(ItemPrefab, ItemParent));
}

void SaveGenerator_Manager::AddPage(int page) {
    // Past the list pages, 5 means the attributes and any other number the pets.
    if (!HasIndex(kListPages, page)) return page == kAttributesPage ? AddAttributes() : AddPets();
    // Pages and lists differ in order: page 3 shows list 4 and page 4 shows list 3.
    const KeyList& list = kKeyLists[kListOfPage[page]];
    const SavingData::Keys& names = (*Save).*list.names;
    for (int i = 0; i < Count(names); ++i) {
        AddRow().UpdateItem(names[i], ValueAt(Save->DATA().*list.values, i), kListPages[page]);
    }
}

void SaveGenerator_Manager::AddAttributes() {
    for (int hero = 0; hero < kClasses; ++hero) {
        for (int i = 0; i < Count(kAttributes); ++i) {
            const auto& [suffix, values] = kAttributes[i];
            // The key has the same form as in ExportHero and ImportAttributes; a different one
            // would store the edit where the export does not look.
            AddRow().UpdateItem_CustomTitle(ClassName(hero) + suffix, ValueAt(Save->DATA().*values, hero),
                                            ClassName(hero) + kAttributeTitles[i]);
        }
    }
}

void SaveGenerator_Manager::AddPets() {
    const std::vector<AllPets>& all = Save->DATA().allPets;
    for (int hero = 0; hero < kClasses; ++hero) {
        for (int kind = 0; kind < Count(kPetKinds); ++kind) {
            // A hero or kind that the document lacks gets a record of zeros, so its rows still
            // appear.
            const PetData pet =
                HasIndex(all, hero) && HasIndex(all[hero].pets, kind) ? all[hero].pets[kind] : PetData();
            for (int i = 0; i < Count(kPetValues); ++i) {
                const auto& [suffix, value] = kPetValues[i];
                AddRow().UpdateItem_CustomTitle(Format("{0}{1}{2}", kPetKinds[kind], hero, suffix), pet.*value,
                                                ClassName(hero) + kPetTitles[i]);
            }
        }
    }
}

}  // namespace gloam
