// The list of rooms, and the way into one of them.
#include "game/coop/lobby_player.h"
#include "game/coop/network_connect_manager.h"
#include "game/coop/room_container.h"
#include "game/coop/room_protocol_token.h"
#include "game/core/texts.h"
#include "game/world/locations_class.h"
#include "game/world/world_manager.h"
#include "platform/replication/network.h"
#include "platform/widgets/widgets.h"

namespace gloam {

namespace {

// Sorts before the location numbers as long as none of those is negative.
constexpr int kSelectedPlace = -1;

// The selected location comes first, then the others by their number. Empty for a room that is not listed.
std::optional<int> RankOf(const NetRoomPtr& room) {
    const auto token = room->TokenAs<RoomProtocolToken>();
    const Ref<LocationsClass> card = token ? NetworkConnectManager::CardOf(*token) : nullptr;
    if (!card) return {};
    // Dereferenced without a test because CardOf returns a card only when the world manager
    // exists.
    const WorldManager& map = *WorldManager::Instance;
    if (card->location == map.Card().location) return kSelectedPlace;
    const int number = static_cast<int>(card->location);
    // A location numbered past the end of the list has no rank: with six locations, 5 is listed
    // and 6 is left out.
    return number < Count(map.locationsList) ? std::optional(number) : std::nullopt;
}

// Callers dereference the token once this has returned true, so the test for it must stay part of
// the answer.
bool IsOpen(const NetRoomPtr& room) {
    return room && room->connections > 0 && room->TokenAs<RoomProtocolToken>();
}

// A room that left the list for a moment, as one whose host was held up, comes back as a new entry. It is the same
// room only under the same id and key, since whoever holds the key reads the password.
NetRoomPtr ListedAgain(const NetRoomPtr& room) {
    if (!room || IsOpen(room)) return room;
    for (const NetRoomPtr& listed : Network::Rooms()) {
        if (listed->id == room->id && listed->publicKey == room->publicKey) return listed;
    }
    // With no match the old entry is returned, and the caller finds out through IsOpen that it
    // cannot be joined.
    return room;
}

}  // namespace

// The index comes from the host's token, so it is checked against the local list. Null means no
// world manager or no such location: RankOf then leaves the room out, and ShowRoomHeading keeps
// its old text.
Ref<LocationsClass> NetworkConnectManager::CardOf(const RoomProtocolToken& token) {
    const Ref<WorldManager> map = WorldManager::Instance;
    return map && HasIndex(map->locationsList, token.locationIndex) ? map->locationsList[token.locationIndex] : nullptr;
}

std::string NetworkConnectManager::GetOtherPlayerRoomTitle(std::string_view hostName) {
    return Localize("Network/UI/strRoomOfPlayer") + " " + PresentableText(hostName, kLongestNickname);
}

Shared<Sprite> NetworkConnectManager::IconOf(int heroClass) const {
    return HasIndex(charIcons, heroClass) ? charIcons[heroClass] : nullptr;
}

void NetworkConnectManager::OnRoomListUpdated(const std::vector<NetRoomPtr>& rooms) {
    ClearRoomsList();
    if (InWorldLobby()) PingSessions(rooms);
}

void NetworkConnectManager::ClearRoomsList() {
    // Rows are switched off before they are destroyed, so a focused old row counts as inactive and
    // AddRoomRow can move the focus to a new one.
    for (const Ref<SceneObject>& row : rootOfRooms->Children()) row->SetActive(false);
    rootOfRooms->DestroyChildren();
    noRoomsNotice->SetActive(false);
}

void NetworkConnectManager::PingSessions(const std::vector<NetRoomPtr>& rooms) {
    std::vector<NetRoomPtr> listed = rooms;
    // Drops rooms without a rank, which also guarantees that each row built below has a token to
    // read.
    std::erase_if(listed, [](const NetRoomPtr& room) { return !RankOf(room); });
    // Stable, so rooms of the same location keep the order in which they arrived.
    std::ranges::stable_sort(listed, {}, RankOf);
    // After the sort this count is also the index of the first room at another location.
    const auto atSelected = std::ranges::count(listed, kSelectedPlace, RankOf);

    Ref<Button> previousJoin;
    for (int index = 0; index < Count(listed); ++index) {
        // The divider goes between the two groups only if both exist. With 2 of 5 rooms at the
        // selected location it precedes index 2; with none the index is 0 and is ruled out, and
        // with all 5 the loop ends before reaching it.
        if (index > 0 && index == atSelected) Instantiate(dummyRoom_Prefab, rootOfRooms);
        AddRoomRow(index + 1, listed[index], previousJoin);
    }
    noRoomsNotice->SetActive(listed.empty());
    // During a join the progress text belongs to the join, and a list update must not close it.
    if (!joining_) ShowProgressText("");
}

void NetworkConnectManager::AddRoomRow(int place, const NetRoomPtr& room, Ref<Button>& previousJoin) {
    const Ref<gloam::RoomContainer> row = Instantiate(lobbyRoom_Prefab, rootOfRooms);
    row->Owner()->SetName(Format("Room{0}", place));
    row->Initialize(place, room, *room->TokenAs<RoomProtocolToken>());
    // An unusable row leaves before the links are made, so the pad passes over it.
    if (!row->join->IsUsable()) return;

    const bool covered = IsShown(warningGo) || IsShown(askWarnGo);
    const Ref<SceneObject> focus = Selection::Current();
    // The focus is taken only if nothing active holds it and no message lies over the list. In a
    // fresh list that is the first usable row.
    if (!covered && (!focus || !focus->ActiveInHierarchy())) row->join->Select();
    if (previousJoin) previousJoin->down = row->join;
    // The exchange gives this row the previous button as its upper neighbour, null for the first,
    // and leaves this one for the next call. If only rows 1 and 3 are usable, 1 leads down to 3
    // and 3 up to 1.
    row->join->up = std::exchange(previousJoin, row->join);
}

void NetworkConnectManager::Btn_UpdateRoomsList() {
    ShowProgress("Network/Debug/prgrsRoomsListUpdate");
    ClearRoomsList();
    RestartAs(AfterDisconnectProcess::ConnectAsClient);
}

void NetworkConnectManager::Btn_JoinSession(const NetRoomPtr& session) {
    if (IsShown(askWarnGo) || IsShown(warningGo) || IsShown(ProgressPanel()) || IsInRoom()) return;
    ClearPlayersList();
    Selection::Clear();
    // A room that closed after the list was drawn leads to a fresh list instead of a join.
    if (!IsOpen(session)) return Btn_UpdateRoomsList();

    // Remembered because the password window joins later, through PasswordWindow_TryJoinBtn,
    // without being told the room again.
    tempSession_ = session;
    ShowStartButtonFor(false);
    const RoomProtocolToken& token = *session->TokenAs<RoomProtocolToken>();
    if (!token.password.empty()) {
        setPasswordWindow.Open(token, "");
        return PasswordWindow_OnUpdatePassword();
    }
    ShowProgress("Network/Debug/prgrsRoomConnect");
    Hide(setPasswordWindow.panel);  // still open for a room chosen before
    // Set before the call, so a list update during the join leaves the progress text alone.
    // OnJoinRefused clears it again.
    joining_ = true;
    Network::JoinRoom(session);
}

// Runs on opening and after edits: an old complaint goes away, and an empty password cannot be
// sent.
void NetworkConnectManager::PasswordWindow_OnUpdatePassword() {
    setPasswordWindow.warning->SetText("");
    setPasswordWindow.confirm->interactable = !setPasswordWindow.password->Text().empty();
}

void NetworkConnectManager::PasswordWindow_TryJoinBtn() {
    // A second press during a join must not send another request.
    if (joining_ || !setPasswordWindow.confirm->interactable) return;
    // The list may have changed while the player was typing, so the room is looked up again before
    // it is judged.
    tempSession_ = ListedAgain(tempSession_);
    if (!IsOpen(tempSession_)) {
        ShowProgress("Network/Debug/prgrsCnctErrorReturn");
        return RestartAs(AfterDisconnectProcess::ConnectAsClient);
    }
    // Decides only the message. The typed password is sent either way, and a host without one
    // admits the request whatever it holds.
    const bool needed = !tempSession_->TokenAs<RoomProtocolToken>()->password.empty();
    ShowProgress(needed ? "Network/Debug/prgrsRoomConnect" : "Network/Debug/prgrsCnctErrorPassNotNeed");
    const auto request = std::make_shared<RoomProtocolToken>();
    request->password = setPasswordWindow.password->Text();
    joining_ = true;
    Network::JoinRoom(tempSession_, request);
}

// The window is opened too, for a room that got its password after it was chosen.
void NetworkConnectManager::OnJoinRefused() {
    joining_ = false;
    ShowProgressText("");
    // A window that is already open is not opened again, which would wipe the password just typed.
    if (!IsShown(setPasswordWindow.panel) && IsOpen(tempSession_)) {
        setPasswordWindow.Open(*tempSession_->TokenAs<RoomProtocolToken>(), "");
    }
    // Comes last because Open clears the warning.
    setPasswordWindow.warning->SetText(Localize("Network/Debug/warnPassError"));
}

}  // namespace gloam
