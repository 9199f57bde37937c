// The room's screen: its players, the floor to start on, and the start.
#include "game/coop/dungeon_network_manager.h"
#include "game/coop/lobby_player.h"
#include "game/coop/network_connect_manager.h"
#include "game/coop/player_container.h"
#include "game/coop/room_protocol_token.h"
#include "game/core/character_statistic_database.h"
#include "game/core/fading.h"
#include "game/core/file_based_prefs.h"
#include "game/core/texts.h"
#include "game/player/key_binding.h"
#include "game/world/locations_class.h"
#include "game/world/world_manager.h"
#include "platform/replication/network.h"
#include "platform/widgets/widgets.h"

namespace gloam {

namespace {

using Prefs = FileBasedPrefs;

// The most slots a room can show. NormalizePlayerList also uses it as the rank of an empty slot,
// which puts it behind the indices 0 to 3.
constexpr int kPlaces = 4;
// The lock's position among the children of each floor button; the order there must agree with it.
constexpr int kLockChild = 1;

std::string SelectedLocationName() {
    return EnumName(WorldManager::Instance->Card().location);
}

}  // namespace

Ref<PlayerContainer> NetworkConnectManager::AddPlayerInRoom(Ref<NetEntity> entity) {
    // Slots that are gone or have no player are cleared away first, so they do not use up the four
    // places counted below.
    std::erase_if(AllPlayers, [](Ref<PlayerContainer> slot) {
        if (slot && !slot->initialized) Destroy(slot->Owner());
        return !slot || !slot->initialized;
    });
    if (Count(AllPlayers) >= kPlaces) {
        Log::Warning("!!! AddPlayerInRoom ERROR");
        // A full room yields an empty reference, which the caller has to expect.
        return {};
    }
    const Ref<LobbyPlayer> player = entity->GetComponent<LobbyPlayer>();
    const Ref<PlayerContainer> slot = AllPlayers.emplace_back(Instantiate(inRoomPlayer_Prefab, rootOfPlayersInRoom));
    slot->Initialize(player, player->GetIndex());
    return slot;
}

void NetworkConnectManager::RemovePlayerInRoom(Ref<NetEntity> entity) {
    const Ref<PlayerContainer> slot = entity->GetComponent<LobbyPlayer>()->PC;
    // The slot is destroyed only if it was still in the list, so a second call for the same player
    // does nothing.
    if (slot && RemoveFirst(AllPlayers, slot)) Destroy(slot->Owner());
}

void NetworkConnectManager::InRoomUpdatePlayerList() {
    if (!RoomToken()) return;
    ShowRoomHeading(*RoomToken());
    int ready = 0;
    for (const Ref<LobbyPlayer>& player : LobbyPlayer::All()) {
        // Counted before the slot is looked at, so a player whose slot is not there yet still
        // counts towards the start.
        ready += player->IsReady();
        if (!player->PC) continue;
        player->PC->Initialize(player, player->GetIndex());
        player->PC->SelectColor(player->playerColor(), false);
        // Each update brings the pad's selection back to the own slot.
        if (player->IsOwner()) gamepad_selectedPlayer = player->PC;
    }
    NormalizePlayerList();
    ShowPath();
    waitingNotice->SetActive(PlayersCount() < 2);
    ShowStartButtonFor(Network::IsHost());
    // Must follow ShowStartButtonFor, which sets the state by role alone. A guest can always
    // press; the host needs at least two players with all of them ready, the host included. With
    // three players and two ready the button stays off.
    StartButton()->interactable = !Network::IsHost() || (PlayersCount() >= 2 && ready == PlayersCount());
}

// A guest is told the way that its datagrams take to the host; the host is told each guest's, by name.
void NetworkConnectManager::ShowPath() const {
    if (!text_pathRoom) return;
    if (Network::IsHost()) return text_pathRoom->SetText(GuestPaths());
    // Someone who is neither host nor client has no path, which empties the text instead of
    // leaving an old one.
    const NetPath path = Network::IsClient() ? Network::PathTo(NetPeer::host) : NetPath::none;
    switch (path) {
        case NetPath::local: return text_pathRoom->SetTerm("Network/UI/PathLocal");
        case NetPath::direct: return text_pathRoom->SetTerm("Network/UI/PathDirect");
        case NetPath::relayed: return text_pathRoom->SetTerm("Network/UI/PathRelayed");
        case NetPath::none: return text_pathRoom->SetText("");
    }
}

std::string NetworkConnectManager::GuestPaths() {
    std::vector<std::string> paths;
    for (const Ref<LobbyPlayer>& player : LobbyPlayer::All()) {
        // The own player has no path to show, and the entity of a player that is not attached is
        // not asked for its peer.
        if (!player->IsAttached() || player->IsOwner()) continue;
        const NetPath path = Network::PathTo(player->Entity()->OwnerPeer());
        const char* const term = path == NetPath::local     ? "Network/UI/GuestPathLocal"
                                 : path == NetPath::direct  ? "Network/UI/GuestPathDirect"
                                 : path == NetPath::relayed ? "Network/UI/GuestPathRelayed"
                                                            : nullptr;
        // A guest without a known path is left out of the line altogether.
        if (term) paths.push_back(player->ShownName() + ": " + Localize(term));
    }
    return text::Join(paths, "  ·  ");
}

void NetworkConnectManager::ShowRoomHeading(const RoomProtocolToken& token) const {
    // With an unknown location the heading keeps the text it had.
    if (const Ref<LocationsClass> card = CardOf(token)) text_locationTitleRoom->SetText(text::ToUpper(card->Name()));
    inRoomTitleText->SetText(token.ShownTitle());
    inRoomLockBG_locked->SetActive(!token.password.empty());
    inRoomLockGB_unlocked->SetActive(token.password.empty());
    // The lock icons sit on the button that opens the password window, and only the host may
    // change the password.
    inRoomLockBG_locked->Parent()->GetComponent<Button>()->interactable = Network::IsHost();
}

// Puts the slots in the order of their players, and moves the own player off a colour that another has taken.
void NetworkConnectManager::NormalizePlayerList() {
    // Destroyed slots must go before the sort, which reads each slot's player.
    std::erase_if(AllPlayers, [](Ref<PlayerContainer> slot) { return !slot; });
    std::ranges::stable_sort(AllPlayers, {}, [](Ref<PlayerContainer> slot) {
        return slot->lobbyPlayer ? slot->lobbyPlayer->GetIndex() : kPlaces;
    });
    for (const Ref<PlayerContainer>& slot : AllPlayers) {
        const Ref<LobbyPlayer> player = slot->lobbyPlayer;
        // Each slot is moved to the end in turn, so after the loop the order on screen is that of
        // the list.
        slot->Owner()->SetAsLastSibling();
        slot->Owner()->SetActive(static_cast<bool>(player));
        if (player && player->IsOwner()) slot->SelectColor(player->playerColor(), true);
    }
}

void NetworkConnectManager::ClearPlayersList() {
    for (const Ref<PlayerContainer>& slot : AllPlayers) {
        // Slots are given no player rather than destroyed here; the call below then switches off
        // those without one.
        if (slot) slot->Initialize({}, 0);
    }
    NormalizePlayerList();
}

void NetworkConnectManager::ReloadPlayersInRoom() {
    rootOfPlayersInRoom->DestroyChildren();
    // The list is emptied together with the objects, so that it does not refer to slots that were
    // destroyed.
    AllPlayers.clear();
}

// An index out of range is moved to the nearest end: with four slots, -1 selects 0 and 4 selects
// 3. The old highlight is taken off first, so only one slot is lit.
void NetworkConnectManager::SelectPlayer(int index) {
    if (AllPlayers.empty()) return;
    if (gamepad_selectedPlayer) gamepad_selectedPlayer->SelectGamepad(false);
    gamepad_selectedPlayer = AllPlayers[std::clamp(index, 0, Count(AllPlayers) - 1)];
    gamepad_selectedPlayer->SelectGamepad(true);
}

void NetworkConnectManager::Btn_SelectStartFloor(int floorIndex) {
    int chosen = std::clamp(floorIndex, 0, Count(startFloorList) - 1);
    // A locked floor gives way to the one before it, which suits the pad's steps of one: from
    // index 1 with 2 locked, a step up stays on 1. The state read here is the one left by the last
    // ShowStartFloors.
    if (Network::IsHost() && chosen > 0 && !startFloorList[chosen]->interactable) --chosen;
    ShowStartFloors(chosen);
    // For a guest the choice is only displayed. The host goes on to store it, share it through the
    // network manager's state and publish it with the room.
    if (!Network::IsHost() || !RoomToken()) return;

    startFloorIndex = chosen;
    if (DungeonNetworkManager::Instance) DungeonNetworkManager::Instance->State().StartFloorIndex = chosen;
    RoomToken()->startFloor = startFloors.at(chosen);
    Network::UpdateRoom();
}

// A floor is open once the host's record for the location has reached it.
void NetworkConnectManager::ShowStartFloors(int chosen) const {
    const bool chooses = Network::IsHost() && InWorldLobby();
    // Anyone who does not choose has a record of 0, and the prefs are not read for them.
    const int record = chooses ? Prefs::GetInt(SelectedLocationName() + "Endless") : 0;
    for (int index = 0; index < Count(startFloorList); ++index) {
        Button& button = *startFloorList[index];
        // The first floor is open without any record. With a record of 7, an entry of 5 is open
        // and one of 10 is locked. startFloors needs an entry for each button.
        const bool open = index == 0 || record >= startFloors.at(index);
        button.GetComponent<Image>()->color = index == chosen ? colors::kWhite : colors::kGrey;
        button.interactable = chooses && open;
        // Guests cannot press the floors either, but they see no locks, since these speak of the
        // host's record.
        button.Owner()->Child(kLockChild)->SetActive(chooses && !open);
        button.Owner()->Find("Chosen")->SetActive(index == chosen);
    }
    const Ref<SceneObject> marker = gamepad_startFloorContainer;
    // The marker shows the pad's keys for the choice, which a guest does not make.
    marker->SetActive(chooses && KeyBinding::UsesGamepad());
    // The marker moves onto the chosen button. Its two children show whether there is a lower
    // floor and an open higher one; the latter reads the states set in the loop, so this has to
    // come after it.
    marker->SetParent(startFloorList[chosen]->Owner(), Keep::LocalPose);
    marker->Child(0)->SetActive(chosen > 0);
    marker->Child(1)->SetActive(HasIndex(startFloorList, chosen + 1) && startFloorList[chosen + 1]->interactable);
}

Ref<Button> NetworkConnectManager::StartButton() const {
    return startButton_icon->Owner()->Parent()->GetComponent<Button>();
}

void NetworkConnectManager::ShowStartButtonFor(bool host) const {
    startButton_hostText->Owner()->SetActive(host);
    startButton_icon->Owner()->SetActive(!host);
    startButton_clientText->Owner()->SetActive(!host);
    // The host's button starts disabled until InRoomUpdatePlayerList finds everyone ready, while a
    // guest can declare readiness at once.
    StartButton()->interactable = !host;
}

void NetworkConnectManager::Btn_StartGame() {
    // Outside the world lobby nothing is started; the button just puts the lobby's panels away.
    if (!InWorldLobby()) {
        LobbyContainer->SetActive(false);
        return Hide(RoomContainer);
    }
    const Ref<LobbyPlayer> own = LobbyPlayer::Own();
    // Without an own player or the network manager there is nothing to start, and once the screen
    // is fading out a further press is ignored.
    if (!own || !DungeonNetworkManager::Instance || Fading::Instance->IsLeaving()) return;
    if (Network::IsHost()) {
        ShowAskWindow(Localize("Network/Debug/askWindow_startGame"), "", "", [this] { StartGame(); });
    } else {
        // For a guest the same button switches readiness on and off.
        own->SetReady(!own->IsReady());
    }
    Prefs::SetInt("Endless", 1);
}

// The partner may have left, or thought again, while the question was open.
void NetworkConnectManager::StartGame() {
    // InRoomUpdatePlayerList keeps the button's state in step with the players, so this one test
    // covers both the number present and their readiness.
    if (!Network::IsHost() || !StartButton()->interactable) return;
    const int floor = startFloors.at(startFloorIndex);
    Prefs::SetInt("oldCurDeep", floor);
    Prefs::SetInt("curDeep", floor);
    // The depth is stored and passed to the network manager before the scene change begins.
    DungeonNetworkManager::Instance->ChangeNetworkFloorDeep(floor);
    Fading::LoadScene_Network("floor_" + SelectedLocationName(), false, false);
    CharacterStatisticDatabase::AddValue_All_Simple(StatisticTypesChilds::allRaids_asRaid);
}

void NetworkConnectManager::AskKickPlayer(Ref<LobbyPlayer> player) {
    ShowAskWindow(Format("{0} {1}?", Localize("Network/Debug/askKickPlayer"), player->ShownName()), "", "",
                  [this, player] {
                      // The reference is tested when the host answers, not when asked, because the
                      // player may have left in between; then a warning is shown instead.
                      if (player) return player->SendKickPlayerEvent(false);
                      ShowWarning(Localize("Network/Debug/warnWindow_error") + ":\n" +
                                  Localize("Network/Debug/warnWindow_errorPlayerLeaved"));
                  });
}

}  // namespace gloam
