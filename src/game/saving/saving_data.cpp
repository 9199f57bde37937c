// The document's two homes besides the back-end: the local file and the saved game.
#include "game/saving/saving_data.h"

#include "game/saving/backend_login.h"
#include "platform/common/files.h"
#include "platform/services/game_services.h"
#include "platform/storage/folders.h"

namespace gloam {

REFLECT(SavingData, Asset) {
    FIELDS(buildings, heroes, locations, itemsEquipment, itemsUsed, itemsArtifacts, score, achievements, mobs,
           towerModifiers, forgeProgress_stoneEffects, forgeProgress_knownRecipes, forgeProgress_knownRecipesDuplicates,
           forgeProgress_knownRecipesWithSteel);
}

namespace {

// Keeps the unmerged copy whatever the two hold; their sizes are only logged.
GameServices::Keep ResolveConflict(const SavedGame& original, const SavedGame& unmerged) {
    Log::Info("ResolveConflict (originalData.Length = {0}, unmergedData.Length = {1})", original.data.size(),
              unmerged.data.size());
    return GameServices::Keep::Unmerged;
}

void SaveGame(const Shared<SavingData>& save, SavedGame game) {
    const std::string document = save->GameDataToString();
    Log::Info("SAVE: {0}", document);
    game.data.assign(document.begin(), document.end());
    // The callback holds a share of the asset, which keeps it alive until the commit is answered.
    // saveComplete then means that an answer came, since it is set after a failure too.
    GameServices::CommitSavedGame(std::move(game), [save](SavedGameStatus status, const SavedGame&) {
        if (status != SavedGameStatus::Success) Log::Warning("The saved game was not written: {0}", EnumName(status));
        save->saveComplete = true;
    });
}

void LoadGame(SavingData& save, const SavedGame& game) {
    Log::Info("LoadGame");
    Log::Info("OnSavedGameDataRead");
    // DocumentRefused is a DataError as well, so damaged and refused documents both end here.
    // Neither reaches the end of StringToGameData, and isCloudDataLoaded stays false.
    try {
        save.StringToGameData(std::string(AsText(game.data)));
    } catch (const DataError& damage) {
        Log::Warning("The saved game holds no progress: {0}", damage.what());
    }
}

}  // namespace

std::string SavingData::FilePath() {
    return SharedStorageFolder() + "/GloamDelvers Saves/GDelver.dvs";
}

std::optional<SavingDataClass> SavingData::GetDATA() {
    // Only a missing file gives nothing; a damaged one still throws from Load.
    if (!files::Exists(FilePath())) return std::nullopt;
    return SavingDataClass::Load(FilePath());
}

void SavingData::CreateSave() {
    Log::Info(FilePath());
    // Building the text also replaces _DATA, so DATA() then matches what is being written.
    files::WriteText(FilePath(), GameDataToString());
}

void SavingData::LoadSavingDataClas() {
    // Load throws before the assignment, so a bad file leaves the previous document in _DATA.
    _DATA = SavingDataClass::Load(FilePath());
}

void SavingData::LoadData() {
    LoadSavingDataClas();
    LoadConfirm(_DATA);
}

void SavingData::SaveDataCloud() {
    // The back-end gets its copy even when the player is not signed in to the game services, where
    // OpenSavedGame returns at once.
    if (BackendLogin::Instance) BackendLogin::Instance->SetSavingData(GameDataToString());
    OpenSavedGame(true);
}

void SavingData::LoadDataCloud(bool import) {
    // Cleared before the request, so that true can only mean that this or a later read has
    // succeeded.
    isCloudDataLoaded = false;
    Log::Info("LoadDataCloud...");
    // StringToGameData looks at this when the data arrives, so it must be set before the game is
    // opened.
    loadMe = import;
    OpenSavedGame(false);
}

const SavingDataClass& SavingData::GetDATA_Cloud() {
    isSaving = false;
    Log::Info("GetData_cloud");
    LoadDataCloud(false);
    // This refers to the member itself, so a document that arrives later shows through the same
    // reference.
    return _DATA;
}

void SavingData::OpenSavedGame(bool forWriting) {
    if (!GameServices::IsSignedIn()) return;
    isSaving = forWriting;
    // The direction is captured by value rather than read from isSaving, which another request may
    // have changed by the time this one is answered.
    const auto onOpened = [save = Shared<SavingData>(this), forWriting](SavedGameStatus status, const SavedGame& game) {
        Log::Info("OnSavedGameOpened ({0})", EnumName(status));
        if (status != SavedGameStatus::Success) return;
        forWriting ? SaveGame(save, game) : LoadGame(*save, game);
    };
    GameServices::OpenSavedGame(m_saveName, ResolveConflict, onOpened);
}

}  // namespace gloam
