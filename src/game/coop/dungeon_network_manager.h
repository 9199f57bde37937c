// The state of a co-op run, which its host owns and which outlives scenes: the depth, the floor on its way to the
// clients, and the vote for the next one.
#pragma once

#include "game/net_schema/event_listeners.h"
#include "game/net_schema/net_states.h"
#include "platform/scene/scene.h"

namespace gloam {

class LobbyPlayer;
class Sprite;
struct FloorTransfer;

class DungeonNetworkManager : public EntityEventListener<IDungeonState> {
public:
    static inline Ref<DungeonNetworkManager> Instance;

    // Shown over a hero whose player looks at that screen.
    Shared<Sprite> gameStateIcons_WaitingReconnect, gameStateIcons_Inventory, gameStateIcons_Quests;
    Shared<Sprite> gameStateIcons_Skills, gameStateIcons_Bestiary, gameStateIcons_Pause, gameStateIcons_Chat;

    std::vector<Ref<LobbyPlayer>> lobbyPlayers;

    // The run (dungeon_network_manager.cpp). Only the host's writes count.
    static int PlayersCount() { return Instance ? Count(Instance->lobbyPlayers) : 0; }
    void NormalizeLobbyPlayers();
    Shared<Sprite> IconOf(int activity) const;
    // False while a floor is being left, when things vanish without being destroyed.
    bool DungIsActive() const { return IsAttached() && State().DungIsActive(); }
    void ChangeDungState(bool active);
    void ChangeNetworkFloorDeep(int newFloor);
    void GetCurDeepFromNetwork();
    // Host: the stairs counted a floor descended.
    void CountDescent();
    void OnCreate() override;
    void OnAttached() override;
    void OnSceneLoaded(const std::string& scene) override;

    // The floor (dungeon_network_manager_floor.cpp)
    void SetSpawnPosition(Vec2 position);
    void SendDungeon();
    void ReceiveFloor(const FloorTransfer& transfer);

    // The vote (dungeon_network_manager_vote.cpp)
    // A hero is down, and there is still a fight to be won for him.
    static bool WouldAbandonFallen();
    static void ShowNeedCleared(Vec2 position);
    void NextFloor();
    void StopNextFloor();
    void ClientConfirmNextFloor();

private:
    void TryChangeStartFloor();
    void FollowDescents();
    Routine SendFloor();
    Routine SendWhenGenerated();
    void OnGetDungeon();
    Routine WaitAllDungData(FloorTransfer transfer);
    Routine CountDown();
    void Descend();
    void CallOffVote();
    void OnUpdateNextFloorTimer();
    void FadeOut();
    int ReadyCount();

    RoutineHandle sending_, receiving_, tempWaitNextFloor_, fading_;
    bool voteShown_ = false;
    bool fadedOut_ = false;
    bool heroPlaced_ = false;
    static constexpr int kDescentWheel = 5;  // the places of the host's count of descents, which the state keeps
    int followedDescents_ = 0;               // on a client, where that count stood when it last followed it
};

}  // namespace gloam
