// The co-op lobby: it starts and stops networking, lists, creates and joins rooms, and runs the room's screen until the
// host sets out. Every restart goes through a shutdown, whose end does what `afterDisconnectProcess` says.
#pragma once

#include "game/net_schema/event_listeners.h"
#include "platform/scene/scene.h"

namespace gloam {

class Button;
class Character;
class CustomDropdownItem;
class Image;
class InputField;
class Label;
class LobbyPlayer;
class LocationsClass;
class PlayerContainer;
class RoomContainer;
class RoomProtocolToken;
class Sprite;
class Toggle;
struct InputDataTriggers;

// The window in which a password is asked for, or changed.
struct PasswordWindow {
    Ref<SceneObject> panel;
    Ref<Label> roomTitle, warning;
    Ref<InputField> password;
    Ref<Toggle> showToggle;
    Ref<Button> confirm;

    void Open(const RoomProtocolToken& room, const std::string& text) const;
    void ApplyEntryMode() const;
};

class NetworkConnectManager : public GlobalEventListener {
public:
    enum class AfterDisconnectProcess { _none, ConnectAsServer, ConnectAsClient, DisconnectAll };
    enum class WarningTypes { _none, LeftRoom, LeftRoomIfMaster, HelloMultiplayer };
    using AskDelegate = std::function<void()>;

    static constexpr int kLongestNickname = 20;
    static inline Ref<NetworkConnectManager> Instance;

    Ref<SceneObject> PlayerInfoPrefab, DungeonNetworkManagerPrefab, accountLayerPrefab;
    std::vector<Shared<Sprite>> charIcons;
    Shared<Sprite> iconReady, iconNotReady;
    bool useDebug = true;  // Progress and warnings are shown.

    // The list of rooms
    Ref<SceneObject> LobbyContainer, LobbyUI, rootOfRooms, dummyRoom_Prefab, noRoomsNotice;
    Ref<gloam::RoomContainer> lobbyRoom_Prefab;
    Ref<Label> text_locationTitleLobby, playerNickname, GameVersion;

    // A new room
    Ref<SceneObject> CreateRoomGo, defSel_createNewRoom;
    Ref<InputField> newRoomTitle, newRoomPassword;
    Ref<Label> newRoomTitleWarning, newRoomPasswordWarning;
    Ref<Toggle> newRoomUsePassword, newRoomShowPassword;
    std::vector<Ref<Image>> newRoomPlayersMaxArray;
    Ref<Button> newRoomCreateBtn;
    PasswordWindow setPasswordWindow, hostPasswordWindow;

    // The room
    Ref<SceneObject> RoomContainer, rootOfPlayersInRoom, inRoomLockBG_locked, inRoomLockGB_unlocked;
    Ref<SceneObject> gamepad_startFloorContainer, waitingNotice;
    Ref<PlayerContainer> inRoomPlayer_Prefab;
    Ref<Label> inRoomTitleText, text_locationTitleRoom, text_pathRoom, startButton_hostText, startButton_clientText;
    Ref<Image> startButton_icon;
    std::vector<Ref<Button>> startFloorList;
    std::vector<int> startFloors{1, 5, 10, 25, 50};

    // Messages and the nickname
    Ref<SceneObject> warningGo, warningGoCloseButton, askWarnGo, progressDisconnectBtn, playerChangeNick_Window;
    Ref<Label> warn_text, warn_closeText, askWarn_txt, askWarn_txtConfirm, askWarn_txtCancel, text_progress;
    Ref<InputField> playerChangeNick_Field;
    Ref<Label> playerChangeNick_BWF, playerChangeNick_Warning;
    Ref<Button> playerChangeNick_Btn;

    AfterDisconnectProcess afterDisconnectProcess = AfterDisconnectProcess::_none;
    bool netShutdownBegin = false;
    Ref<NetEntity> MyEntity;
    int newRoomMaxOfPlayers = 2;
    std::vector<Ref<PlayerContainer>> AllPlayers;
    int startFloorIndex = 0;
    WarningTypes currentWarnType = WarningTypes::_none;
    Ref<PlayerContainer> gamepad_selectedPlayer;
    Ref<CustomDropdownItem> gamepad_currentColorSelected;  // while a colour grid is open

    // The session (network_connect_manager.cpp)
    // On a client this is 2, however many have joined.
    static int PlayersCount();
    // One for each player; empty for one who has no hero yet.
    static std::vector<Ref<Character>> HeroesInRoom();
    static bool InWorldLobby();
    // `waitShutdown` only says in the log that a shutdown came first.
    void StartNet(bool server, bool waitShutdown);
    void NetShutdownDone();
    void Btn_CloseNetwork();
    void Btn_RoomLeft();
    void RoomLeft();
    void OnCreate() override;
    void OnStartBegin() override;
    void OnStartDone() override;
    void OnStartFailed() override;
    void OnShutdownBegin(const WhenDone& whenDone) override;
    void OnConnected(NetPeer peer) override;
    void OnDisconnected(NetPeer peer) override;
    void OnRoomCreatedOrUpdated(const NetRoomPtr& room) override;
    void OnRoomCreationFailed() override { ShowNetworkError("Network/Debug/ErrorCreateRoom"); }
    void OnRoomJoined(const NetRoomPtr& room) override;
    void OnJoinedRoomChanged(const NetRoomPtr& /*room*/) override { InRoomUpdatePlayerList(); }
    void OnJoinFailed() override { ShowNetworkError("Network/Debug/ErrorConnect"); }

    // The list, and joining (network_connect_manager_list.cpp)
    // Empty for a card that this map lacks.
    static Ref<LocationsClass> CardOf(const RoomProtocolToken& token);
    static std::string GetOtherPlayerRoomTitle(std::string_view hostName);
    Shared<Sprite> IconOf(int heroClass) const;
    void PingSessions(const std::vector<NetRoomPtr>& rooms);
    void ClearRoomsList();
    void Btn_UpdateRoomsList();
    void Btn_JoinSession(const NetRoomPtr& session);
    void PasswordWindow_OnUpdatePassword();
    void PasswordWindow_toggleShow() { setPasswordWindow.ApplyEntryMode(); }
    void PasswordWindow_TryJoinBtn();
    void OnRoomListUpdated(const std::vector<NetRoomPtr>& rooms) override;
    void OnJoinRefused() override;

    // Creating a room, and its password (network_connect_manager_hosting.cpp)
    void Btn_ShowCreateNewRoom();
    void Btn_HideCreateNewRoom();
    void Btn_NewRoomSelectMaxPlayers(int index);
    void CheckCanCreateRoom();
    void OnChangePasswordProgress();
    void OnChangeUsePasswordToggle();
    void OnChangeShowPasswordToggle();
    void Btn_ConfirmCreateNewRoom();
    void InRoomBtn_ChangePasswordState();
    void InRoomPasswordWindow_OnUpdatePassword();
    void InRoomPasswordWindow_toggleShow() { hostPasswordWindow.ApplyEntryMode(); }
    void InRoomBtn_ConfirmTokenChanges();
    void OnJoinRequest(NetPeer peer, const NetTokenPtr& token) override;

    // The room's screen (network_connect_manager_room.cpp)
    bool IsInRoom() const { return IsShown(RoomContainer); }
    // Empty when all places are taken.
    Ref<PlayerContainer> AddPlayerInRoom(Ref<NetEntity> entity);
    void RemovePlayerInRoom(Ref<NetEntity> entity);
    void InRoomUpdatePlayerList();
    void NormalizePlayerList();
    void ClearPlayersList();
    void ReloadPlayersInRoom();
    void SelectPlayer(int index);
    void Btn_SelectStartFloor(int floorIndex);
    void Btn_StartGame();
    void StartGame();
    void AskKickPlayer(Ref<LobbyPlayer> player);

    // The way in, messages and the nickname (network_connect_manager_panels.cpp). An empty text shows nothing.
    static bool IsShowed();
    void Btn_ShowLobby();
    void ShowLobby();
    void UpdateGameVersionString();
    void ShowProgressText(const std::string& text, bool showDisconnectButton = false);
    void ShowWarning(const std::string& text, WarningTypes type = WarningTypes::_none);
    void WarningConfirm();
    // Empty labels stand for the usual ones.
    void ShowAskWindow(const std::string& text, const std::string& cancelLabel, const std::string& confirmLabel,
                       AskDelegate onConfirm, AskDelegate onCancel = {});
    void AskWindow_OnConfirm() { Answer(askOnConfirm_); }
    void AskWindow_OnCancel() { Answer(askOnCancel_); }
    void CloseAskWindow() { Hide(askWarnGo); }
    void Btn_ChangeNicknameStart();
    void ChangeNickname_CheckNick();
    void Btn_ChangeNicknameConfirm();
    void ChangeNicknameSuccess();
    void Btn_ShowSignIn();

    // The pad (network_connect_manager_gamepad.cpp)
    void OnFrame() override;

private:
    static bool IsShown(Ref<SceneObject> panel);
    static void Show(Ref<SceneObject> panel);
    static void Hide(Ref<SceneObject> panel);
    static std::string BadWordWarning(std::string_view fieldTerm);
    // Of the room that this peer is in, or null.
    static std::shared_ptr<RoomProtocolToken> RoomToken();

    void RestartAs(AfterDisconnectProcess role);
    Routine StartNetCoroutine(bool server, bool waitShutdown);
    Routine WaitNetStartCoroutine();
    void KickEveryone() const;
    void CreateOwnPlayer();
    void ShowNetworkError(std::string_view term);

    void AddRoomRow(int place, const NetRoomPtr& room, Ref<Button>& previousJoin);
    bool CheckNewRoomTitile() const;
    bool CheckNewRoomPassword() const;
    void OpenRoom();

    Ref<Button> StartButton() const;
    void ShowStartButtonFor(bool host) const;
    void ShowRoomHeading(const RoomProtocolToken& token) const;
    // A guest's room says how its connection to the host runs.
    void ShowPath() const;
    static std::string GuestPaths();
    void ShowStartFloors(int chosen) const;

    Ref<SceneObject> ProgressPanel() const;
    void ShowProgress(std::string_view term);
    Routine OfferDisconnect();
    Routine AwaitSignIn();
    void Answer(AskDelegate action);

    // Each tells whether a key acted.
    bool Navigate(const InputDataTriggers& keys);
    bool NavigatePasswordWindow(const PasswordWindow& window, const InputDataTriggers& keys);
    bool NavigateLobby(const InputDataTriggers& keys);
    bool NavigateColors(const InputDataTriggers& keys);
    bool NavigateRoom(const InputDataTriggers& keys);

    std::string roomPassword_;  // It never leaves the host.
    NetRoomPtr tempSession_;
    AskDelegate askOnConfirm_, askOnCancel_;
    RoutineHandle starting_, watchdog_, progressDots_, disconnectOffer_;
    bool joining_ = false;
    bool inputDelay_ = false;
};

// Opens a lobby that is hidden inside a running game.
class LobbyInGameManager : public Component {
public:
    Ref<SceneObject> lobbyGo;

    void OnCreate() override { lobbyGo->SetActive(false); }
    void ShowLobby() { lobbyGo->SetActive(true); }
};

}  // namespace gloam
