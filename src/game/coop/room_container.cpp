/*
 * Turns a room and its token into the texts, icons and join button of a row, and hands the room to
 * the lobby when the user joins. Initialize stores the room before it calls UpdateValues, because
 * the seat count and the button read session->connections. Later updates need only a new token.
 */
#include "game/coop/room_container.h"

#include "game/coop/lobby_player.h"
#include "game/coop/network_connect_manager.h"
#include "game/coop/room_protocol_token.h"
#include "game/core/file_based_prefs.h"
#include "game/core/texts.h"
#include "game/world/locations_class.h"
#include "platform/widgets/widgets.h"

namespace gloam {

namespace {
constexpr int kFewestPlaces = 2;
constexpr int kMostPlaces = 4;
constexpr char kOldestVersion[] = "1.28";
constexpr int kLongestVersion = 12;
constexpr float kCaptionSize = 24;
constexpr float kLongCaptionSize = 20;
// A room has the places that its host chose, within what a room can hold whatever another peer's token says.
int PlacesOf(const RoomProtocolToken& token) {
    // A token that asks for 9 places gives 4, and one that asks for 0 gives 2.
    return std::clamp(token.maxPlayers, kFewestPlaces, kMostPlaces);
}

}  // namespace

REFLECT(RoomContainer, Component) {
    FIELDS(number, title, lvl, places, defFloor, locationTxt, charIcon, lockIcon, join);
    METHODS(JoinRoom);
}

void RoomContainer::Initialize(int place, NetRoomPtr room, const RoomProtocolToken& token) {
    number->SetText(ToText(place));
    session = std::move(room);
    UpdateValues(token);
}

void RoomContainer::UpdateValues(const RoomProtocolToken& token) {
    const Ref<LocationsClass> card = NetworkConnectManager::CardOf(token);
    title->SetText(token.ShownTitle());
    charIcon->sprite = NetworkConnectManager::Instance->IconOf(token.hostClassIndex);
    lvl->SetText(Format("{0}/{1}", token.hostLvlBase, token.hostLvlCharacter));
    defFloor->SetText(ToText(token.startFloor));
    locationTxt->SetText(card ? card->Name() : "");
    lockIcon->Owner()->Parent()->SetActive(!token.password.empty());
    const int seats = PlacesOf(token);
    // A started game is shown as full, such as 4/4, whatever its connection count.
    places->SetText(Format("{0}/{1}", token.gameWasStarted ? seats : session->connections, seats));
    ShowJoinButton(token);
}

void RoomContainer::ShowJoinButton(const RoomProtocolToken& token) {
    const std::string& version = token.gameVersion;
    // The two versions must be the same text, and an empty one in the token never matches. Without
    // a stored version of its own, this peer counts as kOldestVersion.
    const bool compatible = !version.empty() && version == FileBasedPrefs::GetString("version", kOldestVersion);
    // A waiting room with 4 of 4 places taken has no button. A started game keeps it only to carry
    // the caption, with a clear image and no interaction.
    join->Owner()->SetActive(token.gameWasStarted || session->connections < PlacesOf(token));
    join->GetComponent<Image>()->color = token.gameWasStarted ? colors::kClear : colors::kWhite;
    join->interactable = compatible && !token.gameWasStarted;

    // The button may just have been switched off, and its label must be found all the same.
    Label& caption = *join->GetComponentInChildren<Label>(Inactive::Include);
    caption.fontSize = join->interactable && FileBasedPrefs::GetInt("lang") == 0 ? kCaptionSize : kLongCaptionSize;
    if (token.gameWasStarted)
        return caption.SetText(Format("<color=orange>{0}</color>", Localize("Network/UI/JoinInGame")));
    if (compatible) return caption.SetText(Localize("Network/UI/JoinBtn"));
    caption.SetText(Format("<color=red>{0} ({1})</color>", Localize("Network/UI/JoinBadVersion"),
                           version.empty() ? kOldestVersion : PresentableText(version, kLongestVersion)));
}

void RoomContainer::JoinRoom() {
    NetworkConnectManager::Instance->Btn_JoinSession(session);
}

}  // namespace gloam
