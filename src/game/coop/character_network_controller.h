// Replicates what a hero has beyond a creature: gear, skills, being down, and the screen that its player looks at. On
// the other peers it paints the hero in its player's colour and gives it its markers and the arrow that points to it.
#pragma once

#include "game/net_schema/event_listeners.h"
#include "game/net_schema/net_states.h"

namespace gloam {

class Character;
class GameManager;
class LobbyPlayer;
class PlayerController;
class UIArrowToTarget;

class CharacterNetworkController : public EntityEventListener<ICharacterState> {
public:
    // The values of ChangeGameState.
    enum Activity { kPlaying, kInventory, kQuests, kSkills, kBestiary, kPause, kSleep, kChat };

    Ref<SceneObject> directionArrow, cloudTemplate, sleepTemplate;

    Ref<Character> character;
    Ref<PlayerController> ctrl;
    Ref<LobbyPlayer> PlayerInfo;
    Color networkPlayerColor = colors::kWhite;
    Color networkPlayerColorLight = colors::kWhite;
    Color networkPlayerColorDark = colors::kGrey;
    Ref<SceneObject> networkCloud, networkSleep;

    // The owner's writers; on any other peer, and offline, they do nothing.
    void ChangeDiedState(bool died);
    void ChangeGameState(int index);
    void ChangeEquip();
    void UpdateCharacterStats();
    void SendRollEvent();

    // Links the hero with its player, once in each scene.
    void LoadColors();

    void OnAttached() override;
    void OnDetached() override;
    void OnSimulateOwner() override { UpdateCharacterStats(); }
    void OnSceneLoaded(const std::string& scene) override;
    void OnEvent(const Event_OnRoll& event) override;
    // The hint for the own hero: how a ghost comes back.
    void ShowOwnFate() const;

private:
    Routine WaitGameManager();
    Routine WaitCharacter();
    Routine WaitPlayerMine();
    void Paint();
    void OnOtherPlayerChangeEquip();
    void OnUpdateDiedState();
    void OnChangeGameState();
    Ref<SceneObject> MakeMarker(Ref<SceneObject> source, Vec3 offset) const;
    void ShowCloud(int activity);
    Routine DisableNetworkCloud();

    Ref<GameManager> paintedFor_;
    Ref<UIArrowToTarget> arrow_;
    RoutineHandle pointing_, cloudHiding_;
};

}  // namespace gloam
