/*
 * Keeps one text with the game services as a saved game, through a single component that outlives
 * scene changes. Reading and writing both open the saved game by name with a shared helper that
 * marks the manager busy. A read then turns the bytes into text for the caller, while a write
 * replaces the bytes and commits them. Results arrive in callbacks, so the busy flag is cleared
 * there, after a success or a failure.
 */
#include "game/saving/cloud_data_manager.h"

#include "platform/services/game_services.h"

namespace gloam {
namespace {

constexpr char kSavedGameName[] = "backupSaveData";

// The manager is busy from now on; `onOpened` has to end that.
void Open(Ref<CloudDataManager> manager, std::function<void(const SavedGame&)> onOpened) {
    manager->isProcessing = true;
    GameServices::OpenSavedGame(kSavedGameName, nullptr, [=](SavedGameStatus status, const SavedGame& game) {
        if (!manager) return;
        if (status == SavedGameStatus::Success) return onOpened(game);
        Log::Warning("Error opening Saved Game{0}", EnumName(status));
        manager->isProcessing = false;
    });
}

}  // namespace

REFLECT(CloudDataManager, Component) {}

void CloudDataManager::CreateInstance() {
    if (instance_) return;
    instance_ = SceneObject::Create("GameCloudData")->AddComponent<CloudDataManager>();
    instance_->Owner()->KeepAcrossScenes();
}

Ref<CloudDataManager> CloudDataManager::Instance() {
    CreateInstance();
    return instance_;
}

bool CloudDataManager::isAuthenticated() {
    return GameServices::IsSignedIn();
}

void CloudDataManager::Login() {
    GameServices::SignIn([](bool success) {
        if (!success) Log::Warning("Fail Login");
    });
}

void CloudDataManager::LoadFromCloud(std::function<void(const std::string&)> afterLoadAction) {
    if (!isAuthenticated() || isProcessing) return Login();
    Log::Info("Loading game progress from the cloud.");
    Open(this, [self = Ref<CloudDataManager>(this), afterLoadAction](const SavedGame& game) {
        // Cleared before the action runs, so that the action can itself start another transfer.
        self->isProcessing = false;
        if (game.data.empty()) Log::Info("No Data saved to the cloud");
        if (!game.data.empty()) self->loadedData = AsText(game.data);
        afterLoadAction(self->loadedData);
    });
}

void CloudDataManager::SaveToCloud(const std::string& dataToSave) {
    if (!isAuthenticated()) return Login();
    loadedData = dataToSave;
    // Taken by value, because its bytes are replaced and the whole is moved into the commit. The
    // manager stays busy until the commit answers, by which time the component may be gone, hence
    // the test of `self`.
    Open(this, [self = Ref<CloudDataManager>(this), dataToSave](SavedGame game) {
        game.data.assign(dataToSave.begin(), dataToSave.end());
        GameServices::CommitSavedGame(std::move(game), [self](SavedGameStatus status, const SavedGame&) {
            if (status != SavedGameStatus::Success)
                Log::Warning("The saved game was not written: {0}", EnumName(status));
            if (self) self->isProcessing = false;
        });
    });
}

}  // namespace gloam
