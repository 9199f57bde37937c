/*
 * Takes the network layer through start, room and shutdown, and turns its callbacks into panels,
 * progress texts and warnings. A start is a routine that first waits until any earlier connection
 * has ended, and a watchdog repeats a start that brings no answer. To change roles, the next step
 * is stored, the layer is shut down, and NetShutdownDone picks the step up. `netShutdownBegin`
 * marks the time between the two ends of a shutdown and holds a start back. Creating a room and
 * joining one both lead to CreateOwnPlayer, which spawns this peer's player entity.
 */
#include "game/coop/network_connect_manager.h"

#include "game/actors/character.h"
#include "game/coop/character_network_controller.h"
#include "game/coop/custom_network.h"
#include "game/coop/dungeon_network_manager.h"
#include "game/coop/lobby_player.h"
#include "game/coop/player_container.h"
#include "game/coop/room_container.h"
#include "game/coop/room_protocol_token.h"
#include "game/core/file_based_prefs.h"
#include "game/core/game_manager.h"
#include "game/core/texts.h"
#include "game/saving/backend_login.h"
#include "game/world/world_manager.h"
#include "platform/input/haptics.h"
#include "platform/render/sprite.h"
#include "platform/widgets/widgets.h"

namespace gloam {

namespace {

using Then = NetworkConnectManager::AfterDisconnectProcess;

// Limits two waits: the one for a shutdown to finish, and the watchdog's, which makes five polls
// of 2 s of it.
constexpr float kPatienceSeconds = 10;
constexpr float kShutdownPollSeconds = 1;
constexpr float kStartPause = 0.5f;
constexpr float kStopPause = 0.5f;
constexpr float kWatchdogPollSeconds = 2;

}  // namespace

REFLECT(PasswordWindow) {
    FIELDS(panel, roomTitle, warning, password, showToggle, confirm);
}

REFLECT(NetworkConnectManager, NetListener) {
    FIELDS(PlayerInfoPrefab, DungeonNetworkManagerPrefab, accountLayerPrefab, charIcons, iconReady, iconNotReady,
           useDebug);
    FIELDS(LobbyContainer, LobbyUI, rootOfRooms, dummyRoom_Prefab, noRoomsNotice, lobbyRoom_Prefab,
           text_locationTitleLobby, playerNickname, GameVersion);
    FIELDS(CreateRoomGo, defSel_createNewRoom, newRoomTitle, newRoomPassword, newRoomTitleWarning,
           newRoomPasswordWarning, newRoomUsePassword, newRoomShowPassword, newRoomPlayersMaxArray, newRoomCreateBtn,
           setPasswordWindow, hostPasswordWindow);
    FIELDS(RoomContainer, rootOfPlayersInRoom, inRoomLockBG_locked, inRoomLockGB_unlocked, gamepad_startFloorContainer,
           waitingNotice, inRoomPlayer_Prefab, inRoomTitleText, text_locationTitleRoom, text_pathRoom,
           startButton_hostText, startButton_clientText, startButton_icon, startFloorList, startFloors);
    FIELDS(warningGo, warningGoCloseButton, askWarnGo, progressDisconnectBtn, playerChangeNick_Window, warn_text,
           warn_closeText, askWarn_txt, askWarn_txtConfirm, askWarn_txtCancel, text_progress, playerChangeNick_Field,
           playerChangeNick_BWF, playerChangeNick_Warning, playerChangeNick_Btn);

    METHODS(Btn_ShowLobby, Btn_CloseNetwork, Btn_UpdateRoomsList, Btn_ShowSignIn, WarningConfirm, AskWindow_OnConfirm,
            AskWindow_OnCancel, Btn_ChangeNicknameStart, ChangeNickname_CheckNick, Btn_ChangeNicknameConfirm);
    METHODS(Btn_ShowCreateNewRoom, Btn_HideCreateNewRoom, Btn_NewRoomSelectMaxPlayers, CheckCanCreateRoom,
            OnChangePasswordProgress, OnChangeUsePasswordToggle, OnChangeShowPasswordToggle, Btn_ConfirmCreateNewRoom);
    METHODS(PasswordWindow_OnUpdatePassword, PasswordWindow_toggleShow, PasswordWindow_TryJoinBtn,
            InRoomBtn_ChangePasswordState, InRoomPasswordWindow_OnUpdatePassword, InRoomPasswordWindow_toggleShow,
            InRoomBtn_ConfirmTokenChanges);
    METHODS(Btn_RoomLeft, Btn_SelectStartFloor, Btn_StartGame);
}

REFLECT(LobbyInGameManager, Component) {
    FIELDS(lobbyGo);
    METHODS(ShowLobby);
}

int NetworkConnectManager::PlayersCount() {
    // Connections leave out this peer itself, hence the 1: a host with three guests gets 4.
    return Count(Network::Connections()) + 1;
}

std::vector<Ref<Character>> NetworkConnectManager::HeroesInRoom() {
    std::vector<Ref<Character>> heroes;
    for (const Ref<LobbyPlayer>& player : LobbyPlayer::All()) {
        // The empty entries keep each hero at the same position as his player in
        // LobbyPlayer::All().
        heroes.push_back(player->NetCharacter ? player->NetCharacter->character : nullptr);
    }
    return heroes;
}

bool NetworkConnectManager::InWorldLobby() {
    return static_cast<bool>(WorldManager::Instance);
}

std::shared_ptr<RoomProtocolToken> NetworkConnectManager::RoomToken() {
    const NetRoomPtr room = Network::CurrentRoom();
    return room ? room->TokenAs<RoomProtocolToken>() : nullptr;
}

void NetworkConnectManager::OnCreate() {
    Instance = this;
    for (const Ref<SceneObject>& panel : {LobbyContainer, RoomContainer, CreateRoomGo, warningGo, askWarnGo}) {
        panel->SetActive(false);
    }
    ShowProgressText("");
    // Without a game there is no session to carry on, so a layer left running is stopped before
    // the lobby is used.
    if (!GameManager::Instance) Network::ShutdownNow();
    if (!BackendLogin::Instance) Instantiate(accountLayerPrefab);
}

void NetworkConnectManager::RestartAs(Then role) {
    // A layer that is not running would send no shutdown callback, and a stored role would wait
    // for good, so the start is made directly.
    if (!Network::IsRunning()) return StartNet(role == Then::ConnectAsServer, role != Then::ConnectAsServer);
    afterDisconnectProcess = role;
    Network::Shutdown();
}

void NetworkConnectManager::StartNet(bool server, bool waitShutdown) {
    // Two starts at once would shut down each other's connection; the newer one wins.
    starting_.Stop();
    starting_ = Start(StartNetCoroutine(server, waitShutdown));
}

// A layer that has not joined anything is stopped by the start itself. One that will not finish its shutdown is
// stopped at once after a while.
Routine NetworkConnectManager::StartNetCoroutine(bool server, bool waitShutdown) {
    const float begun = Time::RealNow();
    if (waitShutdown) Log::Info("Networking starts again as a {0} once it has shut down", server ? "host" : "client");
    // Both halves are needed: a layer can have lost its connection while its shutdown is still
    // under way.
    const auto busy = [this] { return Network::IsConnected() || netShutdownBegin; };
    if (busy() && !netShutdownBegin) Network::Shutdown();
    while (busy()) {
        // `begun` is never reset, so once ten seconds are over every further pass forces a stop
        // again, about 1.5 s apart, until the layer is idle.
        if (Time::RealNow() - begun > kPatienceSeconds) {
            Network::ShutdownNow();
            // Cleared by hand, since the loop would otherwise go on waiting for NetShutdownDone to
            // do it. If the layer still runs, the flag stays and the next pass tries again.
            if (!Network::IsRunning()) netShutdownBegin = false;  // what was under way has ended with the layer
            co_await RealSeconds(kStopPause);
        }
        co_await RealSeconds(kShutdownPollSeconds);
    }
    ShowProgress("Network/Debug/prgrsReConnect");
    co_await RealSeconds(kStartPause);
    server ? Network::StartHost() : Network::StartClient();
    if (InWorldLobby()) co_return;
    co_await RealSeconds(kStartPause);
    if (GameManager::Instance) GameManager::Instance->InitializeMultiplayer();
}

Routine NetworkConnectManager::WaitNetStartCoroutine() {
    for (float waited = 0; waited < kPatienceSeconds;) {
        co_await RealSeconds(kWatchdogPollSeconds);
        // The loop's counter advances inside this call: it logs 2, 4, 6, 8 and 10, and then the
        // loop ends. Without this line it would run forever.
        Log::Info("Networking has been starting for {0} s", waited += kWatchdogPollSeconds);
    }
    // The role is read off the screen: a peer that shows the room starts again as host, any other
    // as client.
    StartNet(IsInRoom(), !IsInRoom());
}

// Runs for every start, whoever asked for it. The watchdog set here is stopped by OnStartDone or
// OnStartFailed; if neither comes in time, it starts networking anew.
void NetworkConnectManager::OnStartBegin() {
    ShowProgress("Network/Debug/prgrsServerConnect");
    Network::RegisterToken<RoomProtocolToken>();
    joining_ = false;
    watchdog_.Stop();
    watchdog_ = Start(WaitNetStartCoroutine());
}

void NetworkConnectManager::OnStartDone() {
    watchdog_.Stop();
    ReloadPlayersInRoom();
    ShowProgressText("");
    inRoomTitleText->SetText("");
    // A host goes straight on to open its room; only a client sees the list of rooms and, while
    // the pref is 0, the greeting.
    if (Network::IsHost()) return OpenRoom();
    ShowLobby();
    if (FileBasedPrefs::GetInt("HelloMultiplayerBeta") == 0) {
        ShowWarning(Localize("Network/Debug/warnWindow_helloMultiplayer"), WarningTypes::HelloMultiplayer);
    }
}

void NetworkConnectManager::OnStartFailed() {
    watchdog_.Stop();
    ShowProgressText("");
    ShowAskWindow(
        Localize("Network/Debug/ErrorConnect") + "\n\n" + Localize("Network/Debug/ErrorReconnect"), "", "",
        [this] { Btn_UpdateRoomsList(); }, [this] { Btn_CloseNetwork(); });
}

void NetworkConnectManager::OnShutdownBegin(const WhenDone& whenDone) {
    netShutdownBegin = true;
    // The kicks go out now, while the layer can still send. On a client, and for the host's own
    // player, SendKickPlayerEvent returns without doing anything.
    KickEveryone();
    // The layer may finish after this object is gone, so the callback holds a Ref and tests it
    // instead of using a bare `this`.
    whenDone([self = Ref<NetworkConnectManager>(this)] {
        if (self) self->NetShutdownDone();
    });
}

void NetworkConnectManager::KickEveryone() const {
    for (const Ref<LobbyPlayer>& player : LobbyPlayer::All()) player->SendKickPlayerEvent(true);
}

void NetworkConnectManager::NetShutdownDone() {
    netShutdownBegin = false;
    // Taking the step also clears it, so that a later, unplanned shutdown does not repeat an old
    // role.
    const Then next = std::exchange(afterDisconnectProcess, Then::_none);
    next == Then::_none ? ShowProgressText("") : ShowProgress("Network/Debug/prgrsReConnect");
    if (next == Then::ConnectAsServer || next == Then::ConnectAsClient) {
        return StartNet(next == Then::ConnectAsServer, next == Then::ConnectAsClient);
    }
    if (next == Then::DisconnectAll) {
        ShowProgressText("");
        return Hide(LobbyContainer);
    }
    // What is left is a shutdown with no step stored. It counts as a lost connection only if the
    // room is showing and no start is under way, because StartNetCoroutine shuts the layer down
    // itself without storing a step.
    if (!IsInRoom() || starting_) return;

    ShowWarning(Localize("Network/Debug/warnWindow_errorNet") + "\n\n" + Localize("Network/Debug/prgrsReturnToLobby"));
    RoomLeft();
    currentWarnType = WarningTypes::LeftRoom;
}

void NetworkConnectManager::OnConnected(NetPeer /*peer*/) {
    ShowProgressText("");
    InRoomUpdatePlayerList();
}

// A departure needs the same refresh as an arrival: progress text off, list redrawn.
void NetworkConnectManager::OnDisconnected(NetPeer peer) {
    OnConnected(peer);
}

void NetworkConnectManager::ShowNetworkError(std::string_view term) {
    joining_ = false;
    ShowProgressText("");
    ShowWarning(Localize("Network/Debug/warnWindow_errorNet") + ":\n\n" + Localize(term));
}

// Comes for each update of the room as well as for its creation, so both the dungeon manager and
// the own player are made only if they do not exist yet.
void NetworkConnectManager::OnRoomCreatedOrUpdated(const NetRoomPtr& /*room*/) {
    ShowProgressText("");
    Hide(setPasswordWindow.panel);
    ShowPath();
    if (!DungeonNetworkManager::Instance) CustomNetwork::Instantiate(DungeonNetworkManagerPrefab, {});
    CreateOwnPlayer();
}

// Unlike the host's path, this makes no dungeon manager; the own player's WaitLobbyManager waits
// until there is one.
void NetworkConnectManager::OnRoomJoined(const NetRoomPtr& /*room*/) {
    ShowProgressText("");
    for (const Ref<SceneObject>& panel : {CreateRoomGo, setPasswordWindow.panel, LobbyContainer}) Hide(panel);
    Show(RoomContainer);
    ShowPath();
    CreateOwnPlayer();
    Haptics::Vibrate();
}

void NetworkConnectManager::CreateOwnPlayer() {
    if (!MyEntity) {
        MyEntity = Network::Instantiate(PlayerInfoPrefab)->GetComponent<NetEntity>();
        // A guest shows the host's choice, which comes with the run's state.
        if (Network::IsHost()) Btn_SelectStartFloor(0);
        Selection::Clear();
    }
    InRoomUpdatePlayerList();
}

void NetworkConnectManager::Btn_RoomLeft() {
    ShowAskWindow(Localize("Network/Debug/askWindow_returnToLobby"), "", "", [this] { RoomLeft(); });
}

// A host's shutdown tells its players that it has left.
void NetworkConnectManager::RoomLeft() {
    RestartAs(Then::ConnectAsClient);
    ClearRoomsList();
    Hide(RoomContainer);
    Show(LobbyContainer);
    LobbyUI->SetActive(true);
    ShowProgress("Network/Debug/prgrsReturnToLobby");
}

void NetworkConnectManager::Btn_CloseNetwork() {
    // Ends a waiting start and the watchdog, either of which would bring networking back after the
    // lobby was closed.
    StopAllRoutines();
    netShutdownBegin = false;
    afterDisconnectProcess = Then::DisconnectAll;
    // The step is stored first because NetShutdownDone has to find `DisconnectAll` to hide the
    // lobby. With no layer running nobody would call it, so it is called here.
    Network::IsRunning() ? Network::ShutdownNow() : NetShutdownDone();
    for (const Ref<SceneObject>& panel : {RoomContainer, CreateRoomGo, setPasswordWindow.panel}) Hide(panel);
    if (!InWorldLobby()) return;
    WorldManager& map = *WorldManager::Instance;
    map.locationsCounter->Owner()->SetActive(true);
    map.UpdateGamepadSettings();
}

}  // namespace gloam
