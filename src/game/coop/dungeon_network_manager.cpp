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
        state.AddCallback("NextFloorCounter", [this] { FollowDescents(); });
        followedDescents_ = state.NextFloorCounter();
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

// The stored depth too: a floor's patterns follow it, and a run that is taken home resumes there.
void DungeonNetworkManager::GetCurDeepFromNetwork() {
    if (!IsAttached() || IsOwner() || !GameManager::Instance) return;
    const int floor = State().FloorDeep();
    GameManager::SetCurDungLvlIfCan(floor);
    FileBasedPrefs::SetInt("curDeep", floor);
}

// The run's count of floors descended is raised by the stairs, which only the host uses, and not every step raises it
// (a boss arena keeps the depth, a camp is not counted): the host turns a wheel of a few places for each floor that it
// counts, and a client adds the places that the wheel has turned since it last looked.
void DungeonNetworkManager::CountDescent() {
    if (IsAttached() && IsOwner()) State().NextFloorCounter = (State().NextFloorCounter() + 1) % kDescentWheel;
}

void DungeonNetworkManager::FollowDescents() {
    if (!IsAttached() || IsOwner()) return;
    const int turned = State().NextFloorCounter();
    FileBasedPrefs::AddInt("realDeep", (turned - followedDescents_ + kDescentWheel) % kDescentWheel);
    followedDescents_ = turned;
}

void DungeonNetworkManager::TryChangeStartFloor() {
    if (NetworkConnectManager::Instance)
        NetworkConnectManager::Instance->Btn_SelectStartFloor(State().StartFloorIndex());
}

}  // namespace gloam
