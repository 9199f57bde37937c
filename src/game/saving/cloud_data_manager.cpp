#include "game/saving/cloud_data_manager.h"

#include "platform/services/game_services.h"

namespace gloam {
namespace {

constexpr char kSavedGameName[] = "backupSaveData";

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
    if (!isAuthenticated()) return Login();
    GameServices::OpenSavedGame(kSavedGameName, nullptr,
                                [afterLoadAction](SavedGameStatus status, const SavedGame& game) {
                                    if (status == SavedGameStatus::Success)
                                        afterLoadAction({game.data.begin(), game.data.end()});
                                });
}

}  // namespace gloam
