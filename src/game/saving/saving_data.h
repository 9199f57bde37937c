// The asset "Save": exports the player's whole progress from the store as one document, and imports it again. Its lists
// name the keys that a document holds by position, so they may only ever grow at their ends.
#pragma once

#include "game/saving/saving_data_class.h"
#include "platform/scene/scene.h"

namespace gloam {

class SavingData : public Asset {
public:
    using Keys = std::vector<std::string>;

    static constexpr char m_saveName[] = "GloamDelvers_Save";

    Keys buildings, heroes, locations, itemsEquipment, itemsUsed, itemsArtifacts, score, achievements;
    Keys mobs;            // bestiary ids
    Keys towerModifiers;  // names
    std::string forgeProgress_stoneEffects, forgeProgress_knownRecipes, forgeProgress_knownRecipesDuplicates,
        forgeProgress_knownRecipesWithSteel;

    bool isSaving = false;
    bool isCloudDataLoaded = false;
    bool loadMe = false;  // a cloud copy is imported, not just read
    bool saveComplete = false;

    static Shared<SavingData> Load() { return Content::Load<SavingData>("Save"); }
    // The document that was last built or read.
    const SavingDataClass& DATA() const { return _DATA; }

    // The local file (saving_data.cpp). Reading and writing throw FileError or DataError.
    static std::string FilePath();
    // Nothing when there is no file.
    static std::optional<SavingDataClass> GetDATA();
    void CreateSave();
    void LoadSavingDataClas();
    void LoadData();

    // Export and import (saving_data_export.cpp, saving_data_import.cpp). After an import, flush and reload a scene.
    std::string GameDataToString();
    void LoadConfirm(const SavingDataClass& document) const;
    // Throws DataError, and then has changed nothing.
    void StringToGameData(const std::string& cloudData);
    // Between the store and block `step` of a list of values.
    static void SetValuesArray(const Keys& names, std::vector<int>& values, int step, std::string_view prefix);
    static void GetValuesArray(const Keys& names, const std::vector<int>& values, int step, std::string_view prefix);

    // The saved game of the game services (saving_data.cpp)
    void SaveDataCloud();
    void LoadDataCloud(bool import);
    const SavingDataClass& GetDATA_Cloud();

private:
    void OpenSavedGame(bool forWriting);

    SavingDataClass _DATA;
};

}  // namespace gloam
