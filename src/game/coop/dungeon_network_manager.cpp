#include "game/coop/dungeon_network_manager.h"

#include "game/coop/character_network_controller.h"
#include "game/coop/lobby_player.h"
#include "game/coop/network_connect_manager.h"
#include "game/core/file_based_prefs.h"
#include "game/core/game_manager.h"
#include "platform/render/sprite.h"

namespace gloam {

REFLECT(DungeonNetworkManager, NetBehaviour) {
    FIELDS(gameStateIcons_WaitingReconnect, gameStateIcons_Inventory, gameStateIcons_Quests, gameStateIcons_Skills,
           gameStateIcons_Bestiary, gameStateIcons_Pause, gameStateIcons_Chat);
}

void DungeonNetworkManager::OnCreate() {
    if (Instance) return Destroy(Owner());
    Instance = this;
    Owner()->KeepAcrossScenes();
}

void DungeonNetworkManager::OnAttached() {
    IDungeonState& state = State();
    state.AddCallback("FloorDeep", [this] { GetCurDeepFromNetwork(); });
    state.AddCallback("NextFloorTimer", [this] { OnUpdateNextFloorTimer(); });
    state.OnReturnFortress_Complete([] {
        if (GameManager::Instance) GameManager::Instance->ReturnToTheFortress(true);
    });
    if (!IsOwner()) {
        state.OnDungeonUpdated([this] { OnGetDungeon(); });
        state.AddCallback("StartFloorIndex", [this] { TryChangeStartFloor(); });
        return GetCurDeepFromNetwork();
    }
    if (NetworkConnectManager::Instance) state.StartFloorIndex = NetworkConnectManager::Instance->startFloorIndex;
    state.DungIsActive = false;
    state.FloorDeep = GameManager::Instance ? GameManager::Instance->curDungLvl : 1;
}

void DungeonNetworkManager::OnSceneLoaded(const std::string& /*scene*/) {
    tempWaitNextFloor_.Stop();
    receiving_.Stop();
    voteShown_ = fadedOut_ = heroPlaced_ = false;
    if (!IsOwner()) return GetCurDeepFromNetwork();
    if (GameManager::Instance) ChangeNetworkFloorDeep(GameManager::Instance->curDungLvl);
    Start(SendWhenGenerated());
}

void DungeonNetworkManager::NormalizeLobbyPlayers() {
    std::erase_if(lobbyPlayers, [](Ref<LobbyPlayer> player) {
        return !player || !player->IsAttached() || !player->Owner()->ActiveInHierarchy();
    });
}

Shared<Sprite> DungeonNetworkManager::IconOf(int activity) const {
    switch (activity) {
        case CharacterNetworkController::kInventory: return gameStateIcons_Inventory;
        case CharacterNetworkController::kQuests: return gameStateIcons_Quests;
        case CharacterNetworkController::kSkills: return gameStateIcons_Skills;
        case CharacterNetworkController::kBestiary: return gameStateIcons_Bestiary;
        case CharacterNetworkController::kPause: return gameStateIcons_Pause;
        case CharacterNetworkController::kChat: return gameStateIcons_Chat;
        default: return {};
    }
}

void DungeonNetworkManager::ChangeDungState(bool active) {
    if (IsOwner()) State().DungIsActive = active;
}

void DungeonNetworkManager::ChangeNetworkFloorDeep(int newFloor) {
    if (IsOwner()) State().FloorDeep = newFloor;
}

// The stored depth too: a floor's patterns follow it, and a run that is taken home resumes there. The run's count of
// floors descended is raised by the stairs, which only the host uses, so a client counts the floors it follows him
// down.
void DungeonNetworkManager::GetCurDeepFromNetwork() {
    if (!IsAttached() || IsOwner() || !GameManager::Instance) return;
    const int floor = State().FloorDeep();
    if (followedFloorDeep_ > 0 && floor > followedFloorDeep_)
        FileBasedPrefs::AddInt("realDeep", floor - followedFloorDeep_);
    followedFloorDeep_ = floor;
    GameManager::SetCurDungLvlIfCan(floor);
    FileBasedPrefs::SetInt("curDeep", floor);
}

void DungeonNetworkManager::TryChangeStartFloor() {
    if (NetworkConnectManager::Instance)
        NetworkConnectManager::Instance->Btn_SelectStartFloor(State().StartFloorIndex());
}

}  // namespace gloam
