// Creating a room, and guarding it with a password.
#include "game/coop/lobby_player.h"
#include "game/coop/network_connect_manager.h"
#include "game/coop/room_protocol_token.h"
#include "game/core/file_based_prefs.h"
#include "game/core/texts.h"
#include "game/world/world_manager.h"
#include "platform/replication/network.h"
#include "platform/services/word_filter.h"
#include "platform/widgets/widgets.h"

namespace gloam {

namespace {

using Prefs = FileBasedPrefs;

constexpr char kUsePasswordKey[] = "newRoomUsePassword";
constexpr int kShortestTitle = 5;
constexpr int kFewestPlayers = 2;
constexpr Vec2 kChosenLimitSize{50, 75}, kOtherLimitSize{45, 50};
constexpr Color kChosenLimitColor{0.41f, 0.47f, 0.57f, 1}, kOtherLimitColor{0.1f, 0.1f, 0.15f, 1};

// An empty title passes, so a room may be made without one. A title of 1 to 4 characters fails,
// and 5 is the first length accepted.
bool IsTooShort(const std::string& title) {
    return !title.empty() && text::Length(title) < kShortestTitle;
}

bool IsRude(const std::string& password) {
    return WordFilter::Contains(password, WordFilter::Lists::BadWords);
}

// The room's token only tells that a password is set, as "1"; the password itself stays with the
// host in roomPassword_.
std::string PasswordFlag(const std::string& password) {
    return password.empty() ? "" : "1";
}

void SetEntryMode(InputField& field, const Toggle& shown) {
    field.kind = shown.IsOn() ? InputField::Kind::alphanumeric : InputField::Kind::password;
}

}  // namespace

void PasswordWindow::Open(const RoomProtocolToken& room, const std::string& text) const {
    // Switching off first makes a panel that is still open or on its way out start afresh;
    // activating an active object would change nothing.
    panel->SetActive(false);
    panel->SetActive(true);
    roomTitle->SetText("\"" + room.ShownTitle() + "\"");
    password->SetText(text);
    warning->SetText("");
    showToggle->SetOn(false);
    // Called outright, so the field is masked on opening even if the toggle was already off.
    ApplyEntryMode();
}

void PasswordWindow::ApplyEntryMode() const {
    SetEntryMode(*password, *showToggle);
}

void NetworkConnectManager::Btn_ShowCreateNewRoom() {
    LobbyUI->SetActive(false);
    Show(CreateRoomGo);
    Selection::Set(defSel_createNewRoom);
    newRoomTitle->placeholder->GetComponent<Label>()->SetText(GetOtherPlayerRoomTitle(LobbyPlayer::StoredName()));
    newRoomUsePassword->SetOn(Prefs::GetInt(kUsePasswordKey) == 1);
    newRoomShowPassword->SetOn(false);
    newRoomPassword->SetText("");
    // Must follow the toggle's restored state, which it reads to lock or unlock the password
    // field. It also writes that same state back to the prefs.
    OnChangeUsePasswordToggle();
    // The title is kept from the last time, and so is whether it may be used; what was said of it is not.
    CheckCanCreateRoom();
    newRoomTitleWarning->SetText("");
    Btn_NewRoomSelectMaxPlayers(0);
}

void NetworkConnectManager::Btn_HideCreateNewRoom() {
    Hide(CreateRoomGo);
    LobbyUI->SetActive(true);
}

void NetworkConnectManager::Btn_NewRoomSelectMaxPlayers(int index) {
    for (int option = 0; option < Count(newRoomPlayersMaxArray); ++option) {
        Image& plate = *newRoomPlayersMaxArray[option];
        plate.Box()->SetSize(option == index ? kChosenLimitSize : kOtherLimitSize);
        plate.color = option == index ? kChosenLimitColor : kOtherLimitColor;
    }
    // The options start at two players: index 0 gives 2, index 2 gives 4.
    newRoomMaxOfPlayers = index + kFewestPlayers;
}

bool NetworkConnectManager::CheckNewRoomTitile() const {
    return !IsTooShort(newRoomTitle->Text()) && !WordFilter::Contains(newRoomTitle->Text());
}

// A password that is switched off cannot block the room, whatever is still typed in its field.
bool NetworkConnectManager::CheckNewRoomPassword() const {
    return !newRoomUsePassword->IsOn() || !IsRude(newRoomPassword->Text());
}

void NetworkConnectManager::CheckCanCreateRoom() {
    newRoomPasswordWarning->SetText("");
    // The cases are tried in order, so a title such as "abc" is called too short even if the
    // filter would flag it as well. The last case is left for titles that only the word filter
    // rejects.
    newRoomTitleWarning->SetText(CheckNewRoomTitile()               ? ""
                                 : IsTooShort(newRoomTitle->Text()) ? Localize("Network/Debug/warnRoomTitleTooShort")
                                                                    : BadWordWarning("UI/Words/TitleRoom"));
    newRoomCreateBtn->interactable = CheckNewRoomTitile() && CheckNewRoomPassword();
}

void NetworkConnectManager::OnChangePasswordProgress() {
    const bool rude = IsRude(newRoomPassword->Text());
    newRoomPasswordWarning->SetText(rude ? BadWordWarning("UI/Words/Password") : "");
    // The title is checked again here because the one button depends on both fields.
    newRoomCreateBtn->interactable = !rude && CheckNewRoomTitile();
}

void NetworkConnectManager::OnChangeUsePasswordToggle() {
    newRoomPassword->interactable = newRoomUsePassword->IsOn();
    // Stored at each change, so the choice is still there the next time the form opens.
    Prefs::SetInt(kUsePasswordKey, newRoomUsePassword->IsOn());
}

void NetworkConnectManager::OnChangeShowPasswordToggle() {
    SetEntryMode(*newRoomPassword, *newRoomShowPassword);
}

// Nothing is created here. The form is only hidden, since OpenRoom still reads the title, password
// and player limit from it once the network runs as a server.
void NetworkConnectManager::Btn_ConfirmCreateNewRoom() {
    // Only a stopped clock is set going again; any other time scale is left as it is.
    if (Time::Scale() == 0) Time::SetScale(1);
    ShowProgress("Network/Debug/prgrsRoomCreate");
    Hide(CreateRoomGo);
    Show(RoomContainer);
    ClearPlayersList();
    ShowStartButtonFor(true);
    RestartAs(AfterDisconnectProcess::ConnectAsServer);
}

void NetworkConnectManager::OpenRoom() {
    Show(RoomContainer);
    Hide(CreateRoomGo);
    Hide(LobbyContainer);
    text_locationTitleLobby->SetText("");
    // A password typed and then switched off is not kept.
    if (!newRoomUsePassword->IsOn()) newRoomPassword->SetText("");
    // Set before the token is filled, because the token's flag is derived from it and
    // OnJoinRequest compares each request with it.
    roomPassword_ = newRoomPassword->Text();

    const int heroClass = Prefs::GetInt("curChar");
    const auto token = std::make_shared<RoomProtocolToken>();
    token->roomTitle = newRoomTitle->Text();
    token->password = PasswordFlag(roomPassword_);
    token->hostNickname = LobbyPlayer::StoredName();
    token->hostLvlBase = Prefs::GetInt("guildLvl", 1);
    // A stored level below 1 is announced as 1.
    token->hostLvlCharacter = std::max(Prefs::GetInt(Format("realLvl_{0}", heroClass)), 1);
    // The room opens on the first floor; Btn_SelectStartFloor overwrites this when the host
    // chooses another.
    token->startFloor = 1;
    // The limit goes into the token as well as into the call, because OnJoinRequest reads it from
    // the token.
    token->maxPlayers = newRoomMaxOfPlayers;
    token->hostClassIndex = heroClass;
    // Outside the world lobby the location comes from the prefs, where Btn_ShowLobby saved it for
    // this class. WorldManager is touched only inside the world lobby.
    token->locationIndex =
        InWorldLobby() ? WorldManager::Instance->locationIndex : Prefs::GetInt(Format("CurLocation_{0}", heroClass));
    token->gameVersion = Prefs::GetString("version");
    Network::CreateRoom(token, newRoomMaxOfPlayers);
}

// A full room turns the player away without a word about the password, which the player may well have typed right.
void NetworkConnectManager::OnJoinRequest(NetPeer peer, const NetTokenPtr& token) {
    const std::shared_ptr<RoomProtocolToken> room = RoomToken();
    // The count is compared before anyone is admitted: with a limit of 2 and two players present,
    // a third is disconnected.
    if (!room || PlayersCount() >= room->maxPlayers) return Network::Disconnect(peer);
    const auto request = std::dynamic_pointer_cast<RoomProtocolToken>(token);
    // An open room admits a request that carries no token at all. With a password set, a token
    // that is missing or of another type is refused like a wrong password. The comparison uses
    // roomPassword_, as the room's own token holds only the flag.
    const bool admitted = roomPassword_.empty() || (request && request->password == roomPassword_);
    admitted ? Network::Accept(peer) : Network::Refuse(peer);
}

void NetworkConnectManager::InRoomBtn_ChangePasswordState() {
    if (!Network::IsHost() || !RoomToken()) return;
    // The window starts with the current password, so the host edits it rather than typing it
    // anew.
    hostPasswordWindow.Open(*RoomToken(), roomPassword_);
    // Runs after Open, so that the button's label and state match the text just filled in.
    InRoomPasswordWindow_OnUpdatePassword();
}

void NetworkConnectManager::InRoomPasswordWindow_OnUpdatePassword() {
    const std::string& password = hostPasswordWindow.password->Text();
    Button& confirm = *hostPasswordWindow.confirm;
    // An empty field means taking the password off, since OnJoinRequest lets everyone in once
    // roomPassword_ is empty. The label tells the host which of the two the button will do.
    confirm.GetComponentInChildren<Label>()->SetTerm(password.empty() ? "Network/UI/strPassDisable"
                                                                      : "Network/UI/strPassUpd");
    confirm.interactable = !IsRude(password);
    hostPasswordWindow.warning->SetText(confirm.interactable ? "" : BadWordWarning("UI/Words/Password"));
}

void NetworkConnectManager::InRoomBtn_ConfirmTokenChanges() {
    // The room may have gone while the window was open. The button's state carries the word
    // check's result, so a rejected password is stopped here without a second test.
    if (!RoomToken() || !hostPasswordWindow.confirm->interactable) return;
    Hide(hostPasswordWindow.panel);
    roomPassword_ = hostPasswordWindow.password->Text();
    // The flag has to change together with roomPassword_, or guests would be asked for a password
    // that is no longer set, or not asked for one that is. UpdateRoom comes last to pass on the
    // new token.
    RoomToken()->password = PasswordFlag(roomPassword_);
    Network::UpdateRoom();
}

}  // namespace gloam
