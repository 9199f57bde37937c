// The way into the lobby, its three message panels, and the player's nickname.
#include "game/coop/lobby_player.h"
#include "game/coop/network_connect_manager.h"
#include "game/coop/progress_dots.h"
#include "game/core/file_based_prefs.h"
#include "game/core/texts.h"
#include "game/saving/backend_login.h"
#include "game/ui/dvui_controller.h"
#include "game/world/locations_class.h"
#include "game/world/world_manager.h"
#include "platform/replication/network.h"
#include "platform/services/word_filter.h"
#include "platform/widgets/widgets.h"

namespace gloam {

namespace {

using Prefs = FileBasedPrefs;

constexpr float kDotSeconds = 0.3f;
constexpr int kDotsUntilDisconnect = 38;
constexpr int kShortestNickname = 3;

std::string AboutField(std::string_view term, std::string_view fieldTerm) {
    return FillSlot(Localize(term), "TEXT", Localize(fieldTerm));
}

}  // namespace

// A panel on its way out is still active, so where there is an animation its show flag decides as
// well. Without one, being active is enough.
bool NetworkConnectManager::IsShown(Ref<SceneObject> panel) {
    const Ref<DVUI_Controller> animation = panel->GetComponent<DVUI_Controller>();
    return panel->ActiveInHierarchy() && (!animation || animation->show);
}

void NetworkConnectManager::Show(Ref<SceneObject> panel) {
    if (IsShown(panel)) return;
    panel->SetActive(false);  // It may still be on its way out.
    panel->SetActive(true);
}

// The panel needs a DVUI_Controller, which plays it out. One that is hidden or already leaving is
// left alone, so repeated calls do no harm.
void NetworkConnectManager::Hide(Ref<SceneObject> panel) {
    if (IsShown(panel)) panel->GetComponent<DVUI_Controller>()->Hide();
}

std::string NetworkConnectManager::BadWordWarning(std::string_view fieldTerm) {
    return AboutField("Settings/Warning/AccountNameBad", fieldTerm);
}

bool NetworkConnectManager::IsShowed() {
    if (!Instance) return false;
    const NetworkConnectManager& lobby = *Instance;
    const std::array panels{lobby.LobbyContainer, lobby.RoomContainer, lobby.askWarnGo, lobby.warningGo,
                            lobby.ProgressPanel()};
    // Unlike IsShown, this counts a panel that is still animating out, so the lobby is on screen
    // until the last of them is inactive.
    return std::ranges::any_of(panels, [](Ref<SceneObject> panel) { return panel->ActiveInHierarchy(); });
}

void NetworkConnectManager::Btn_ShowLobby() {
    GameVersion->SetText("");
    // Ends an AwaitSignIn left from an earlier press, so that two of them never wait at once.
    StopAllRoutines();
    // Makes OnFrame skip its next reading, so the press that opened the lobby is not taken as a
    // lobby key.
    inputDelay_ = true;
    // Saved per class so that OpenRoom can still name the location when a room is created outside
    // the world lobby.
    if (InWorldLobby())
        Prefs::SetInt(Format("CurLocation_{0}", Prefs::GetInt("curChar")), WorldManager::Instance->locationIndex);

    // The cases build on each other: first the sign-in is awaited, then a missing player name is
    // asked for, and only then does the lobby open. Later cases may rely on BackendLogin being
    // there.
    if (!BackendLogin::Instance || !BackendLogin::Instance->connected) {
        ShowProgress("Network/UI/Authentication");
        Start(AwaitSignIn());
    } else if (BackendLogin::Instance->PlayerName.empty()) {
        ShowProgressText("");
        ShowAskWindow(Localize("Network/UI/NeedAccount") + "\n\n" + Localize("UI/Warning/Continue") + "?", "", "",
                      [this] { Btn_ShowSignIn(); });
    } else if (InWorldLobby()) {
        ShowProgress("Network/Debug/prgrsRoomsListUpdate");
        // A running network has to be restarted as a client; one at rest is simply started.
        Network::IsRunning() ? RestartAs(AfterDisconnectProcess::ConnectAsClient) : Network::StartClient();
        ShowLobby();
        ClearRoomsList();
    } else {
        ShowLobby();
        // Outside the world lobby no rooms are listed, so the player goes straight to creating
        // one.
        Btn_ShowCreateNewRoom();
    }
}

Routine NetworkConnectManager::AwaitSignIn() {
    while (!BackendLogin::Instance || !BackendLogin::Instance->connected) co_await PhysicsStep();
    ShowProgressText("");
    // Starts again from the top, so the player name is checked as well. It must stay the last
    // step, since Btn_ShowLobby stops all routines, this one included.
    Btn_ShowLobby();
}

void NetworkConnectManager::Btn_ShowSignIn() {
    Selection::Clear();
    BackendLogin::Instance->ShowSignInScreen();
}

void NetworkConnectManager::ShowLobby() {
    Show(LobbyContainer);
    LobbyUI->SetActive(true);
    // Whatever an earlier visit left open is closed, so that none of it lies over the lobby or
    // takes the pad's keys first.
    for (const Ref<SceneObject>& panel : {RoomContainer, CreateRoomGo, setPasswordWindow.panel,
                                          hostPasswordWindow.panel, askWarnGo, playerChangeNick_Window}) {
        Hide(panel);
    }
    if (const Ref<WorldManager> map = WorldManager::Instance) {
        text_locationTitleLobby->SetText(text::ToUpper(map->Card().Name()));
        map->locationsCounter->Owner()->SetActive(false);
    }
    text_locationTitleRoom->SetText("");
    if (text_pathRoom) text_pathRoom->SetText("");
    playerNickname->SetText(PresentableText(LobbyPlayer::StoredName(), kLongestNickname));
    UpdateGameVersionString();
    // With nothing selected, AddRoomRow gives the focus to the first usable room when the list
    // arrives.
    Selection::Clear();
}

void NetworkConnectManager::UpdateGameVersionString() {
    const int heroLevel = std::max(Prefs::GetInt(Format("realLvl_{0}", Prefs::GetInt("curChar"))), 1);
    GameVersion->SetText(Format("<color=white>Gloam Delvers [{0}]</color>\n<size=20>{1}: {2}\n{3}: {4}</size>",
                                Prefs::GetString("version"), Localize("Network/UI/LvlBaseShort"),
                                Prefs::GetInt("guildLvl", 1), Localize("Network/UI/LvlCharacterShort"), heroLevel));
}

Ref<SceneObject> NetworkConnectManager::ProgressPanel() const {
    return text_progress->Owner()->Parent();
}

void NetworkConnectManager::ShowProgress(std::string_view term) {
    ShowProgressText(Localize(term));
}

// An empty text closes the panel, which is how callers end a progress message. With useDebug off
// the panel never opens.
void NetworkConnectManager::ShowProgressText(const std::string& text, bool /*showDisconnectButton*/) {
    // Both routines of the previous text are stopped first; otherwise its dots would keep writing
    // over the new text, and its timer would offer the button too early.
    progressDots_.Stop();
    disconnectOffer_.Stop();
    progressDisconnectBtn->SetActive(false);
    ProgressPanel()->SetActive(useDebug && !text.empty());
    if (!ProgressPanel()->ActiveSelf()) return;
    progressDots_ = Start(RunProgressDots(text_progress, text, kDotSeconds));
    disconnectOffer_ = Start(OfferDisconnect());
}

// Waits 38 times 0.3, about 11.4 seconds, in real time, so a stopped game clock does not hold the
// button back. Each new progress text starts the wait over.
Routine NetworkConnectManager::OfferDisconnect() {
    co_await RealSeconds(kDotsUntilDisconnect * kDotSeconds);
    progressDisconnectBtn->SetActive(true);
}

void NetworkConnectManager::ShowWarning(const std::string& text, WarningTypes type) {
    // The first warning stays until it is answered; one that arrives meanwhile is dropped.
    if (!useDebug || IsShown(warningGo) || text.empty()) return;
    const bool left = type == WarningTypes::LeftRoom || type == WarningTypes::LeftRoomIfMaster;
    Show(warningGo);
    Selection::Clear();
    warn_text->SetText(text);
    warn_closeText->SetText(LocalizeUpper(left                                     ? "UI/Warning/Exit"
                                          : type == WarningTypes::HelloMultiplayer ? "UI/Warning/Continue"
                                                                                   : "UI/Warning/Close"));
    // Only a player who has left a room gets the separate close button.
    warningGoCloseButton->SetActive(left);
    currentWarnType = type;
}

// The greeting is only noted as seen. After any other warning the player goes back to the list as
// a client, unless hosting a room that still exists, which would be lost by the restart.
void NetworkConnectManager::WarningConfirm() {
    if (currentWarnType == WarningTypes::HelloMultiplayer) {
        Prefs::SetInt("HelloMultiplayerBeta", 1);
        Network::RefreshRooms();  // which gives the pad a room to start from
    } else if (!Network::IsHost() || !Network::CurrentRoom()) {
        RestartAs(AfterDisconnectProcess::ConnectAsClient);
    }
    ShowProgressText("");
    Hide(warningGo);
}

void NetworkConnectManager::ShowAskWindow(const std::string& text, const std::string& cancelLabel,
                                          const std::string& confirmLabel, AskDelegate onConfirm,
                                          AskDelegate onCancel) {
    Show(askWarnGo);
    Selection::Clear();
    askWarn_txt->SetText(text);
    askWarn_txtCancel->SetText(text::ToUpper(cancelLabel.empty() ? Localize("UI/Warning/Cancel") : cancelLabel));
    askWarn_txtConfirm->SetText(text::ToUpper(confirmLabel.empty() ? Localize("UI/Warning/Confirm") : confirmLabel));
    // Both answers are replaced at each opening, so none is left over from an earlier question.
    // Either may be empty, which Answer allows for.
    askOnConfirm_ = std::move(onConfirm);
    askOnCancel_ = std::move(onCancel);
}

// The window closes before the action runs, so an action that opens another question does not have
// it closed again. The action is taken by value and so outlives a new question that overwrites the
// stored ones.
void NetworkConnectManager::Answer(AskDelegate action) {
    CloseAskWindow();
    if (action) action();
}

void NetworkConnectManager::Btn_ChangeNicknameStart() {
    Show(playerChangeNick_Window);
    // Sets the button according to the text still in the field. The warning is then blanked, so
    // the player is not scolded before typing.
    ChangeNickname_CheckNick();
    playerChangeNick_Warning->SetText("");
    playerChangeNick_Field->placeholder->GetComponent<Label>()->SetText(InertText(LobbyPlayer::StoredName()));
}

void NetworkConnectManager::ChangeNickname_CheckNick() {
    const std::string& name = playerChangeNick_Field->Text();
    const bool flagged = WordFilter::Contains(name);
    playerChangeNick_BWF->Owner()->SetActive(flagged);
    // The name goes through InertText before the tags are added; the other way round, the tags
    // would go through it too.
    playerChangeNick_BWF->SetText(WordFilter::Mark(InertText(name), "<b><color=red>", "</color></b>"));

    // Length is judged before wording, and only the first fault is shown. Two characters are too
    // few and three are enough; a name of exactly kLongestNickname still passes.
    const char* fault = text::Length(name) < kShortestNickname  ? "Settings/Warning/AccountNameShort"
                        : text::Length(name) > kLongestNickname ? "Settings/Warning/AccountNameLong"
                        : flagged                               ? "Settings/Warning/AccountNameBad"
                                                                : nullptr;
    playerChangeNick_Warning->SetText(fault ? AboutField(fault, "UI/Words/Name") : "");
    playerChangeNick_Btn->interactable = !fault;
}

void NetworkConnectManager::Btn_ChangeNicknameConfirm() {
    // The pad calls this directly without pressing the button, so the button's state is tested
    // here to hold back a faulty name.
    if (playerChangeNick_Btn->interactable) BackendLogin::Instance->SetNickName(playerChangeNick_Field->Text());
}

void NetworkConnectManager::ChangeNicknameSuccess() {
    Hide(playerChangeNick_Window);
    // What is kept is the name that BackendLogin holds after the change, not the text in the
    // field.
    Prefs::SetString("playerName", BackendLogin::Instance->PlayerName);
    playerNickname->SetText(PresentableText(LobbyPlayer::StoredName(), kLongestNickname));
}

}  // namespace gloam
