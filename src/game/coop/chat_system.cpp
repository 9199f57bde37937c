/*
 * Runs the chat panel: it turns key presses into an open text field, a typed or received message
 * into a coloured row, and the field's focus into the activity that the hero reports. Typed lines
 * and lines passed in with sendToNetwork false meet in SendMessageFunction, which decides between
 * a row, a notice and a send. Rows are children of chatMessage_root and are reused once the limit
 * is reached. OnLateFrame keeps wasFocused_, which IsFocused reads.
 */
#include "game/coop/chat_system.h"

#include "game/actors/character.h"
#include "game/coop/character_network_controller.h"
#include "game/coop/lobby_manager.h"
#include "game/coop/lobby_player.h"
#include "game/core/file_based_prefs.h"
#include "game/core/game_manager.h"
#include "game/core/texts.h"
#include "platform/input/input.h"
#include "platform/replication/network.h"
#include "platform/services/word_filter.h"
#include "platform/widgets/widgets.h"

namespace gloam {

namespace {

constexpr char kOffencesKey[] = "badWordsCounter";
constexpr int kOffencesUntilBlocked = 3;
constexpr float kRowHeight = 20;
constexpr float kLinePadding = 10;
constexpr float kScrollDelay = 0.05f;

bool AsksToType() {
    const Ref<GameManager> game = GameManager::Instance;
    return game && game->screenState == ScreenStates::GAME && !Selection::IsCapturing() &&
           (Input::WentDown(Key::enter) || Input::WentDown(Key::keypadEnter));
}

}  // namespace

REFLECT(ChatMessageObject, Component) {}

REFLECT(ChatSystem, Component) {
    FIELDS(forcedShow, UI, chatMessage_root, icon_showChat, btn_sendMessage, chatMessage_prefab, inputField, scroll,
           _maxMessages);
    METHODS(SendTypedLine, ChangeChatState);
}

// The height is a rounded-up division, where the 2 stands for the colon and space: a name of 5 and
// a message of 98 make 105 characters, so at 52 a row (105 + 51) / 52 = 3 rows, 70 high. A blank
// nickname empties the label.
void ChatMessageObject::UpdateMessage(Color color, const std::string& nickname, const std::string& message, bool mine) {
    const int perRow = GameManager::Instance ? CHARS_IN_LINE_GAME : CHARS_IN_LINE_LOBBY;
    const int rows = (text::Length(nickname) + text::Length(message) + 2 + perRow - 1) / perRow;
    Widget::Of(Owner())->minHeight = rows * kRowHeight + kLinePadding;

    const std::string speaker = mine ? "[" + nickname + "]" : nickname;
    const std::string line = Format("<color=#{0}>{1}: </color>{2}", color.ToHex(), speaker, message);
    GetComponent<Label>()->SetText(text::Trim(nickname).empty() ? "" : line);
}

void ChatSystem::OnCreate() {
    Instance = this;
    UI->SetActive(forcedShow || Network::IsConnected());
    inputField->text.clear();
    inputField->characterLimit = kLongestLine;
    chatMessage_root->DestroyChildren();
    // chatIsShowed_ starts out false, so this toggle leaves the chat unfolded.
    ChangeChatState();
}

// wasFocused_ changes only in OnLateFrame, so a key that ends the editing still counts as the
// chat's for whoever asks earlier in that frame.
bool ChatSystem::IsFocused() {
    return Instance && Instance->chatIsShowed_ && Instance->wasFocused_ && Instance->UI->ActiveInHierarchy();
}

void ChatSystem::ChangeChatState() {
    chatIsShowed_ = !chatIsShowed_;
    icon_showChat->SetLocalScale({1, chatIsShowed_ ? 1.f : -1.f, 1});
    for (const Ref<SceneObject>& part : {scroll->Owner()->Parent(), inputField->Owner(), btn_sendMessage}) {
        part->SetActive(chatIsShowed_);
    }
    Start(ScrollbarBottom());
}

void ChatSystem::OnLateFrame() {
    if (!UI->ActiveSelf()) return;
    // In the frame where Enter ends the editing wasFocused_ is still true, which keeps that same
    // press from opening the field again.
    if (!wasFocused_ && AsksToType()) {
        if (!chatIsShowed_) ChangeChatState();
        inputField->BeginEditing();
    }
    if (std::exchange(wasFocused_, inputField->IsEditing()) != inputField->IsEditing()) OnSelectInputField(wasFocused_);
}

void ChatSystem::OnSelectInputField(bool edit) {
    // A field that stayed selected would take the next press of Enter or of the pad.
    if (!edit && inputField->IsSelected()) Selection::Clear();
    const Ref<Character> hero = GameManager::Instance ? GameManager::Instance->Player_Mine() : nullptr;
    if (!hero || !hero->NetEntityCharacter()) return;
    hero->NetEntityCharacter()->ChangeGameState(edit ? CharacterNetworkController::kChat
                                                     : CharacterNetworkController::kPlaying);
}

void ChatSystem::SendTypedLine() {
    if (text::Trim(inputField->Text()).empty()) return;
    // The exchange empties the field as it hands the text over.
    SendMessageFunction(LobbyPlayer::Own(), std::exchange(inputField->text, {}), true);
}

void ChatSystem::SendMessageFunction(Ref<LobbyPlayer> sender, const std::string& message, bool sendToNetwork) {
    const std::string warning = LocalizeUpper("UI/Words/Warning");
    const std::string error = Localize("Network/Debug/warnWindow_error");
    const bool mine = sender && sender->IsOwner();
    // The block holds back own lines only; other players' lines are still shown.
    if (mine && FileBasedPrefs::GetInt(kOffencesKey) >= kOffencesUntilBlocked)
        return AddNotice(warning, "Network/UI/ChatBlocked");
    if (!Network::IsConnected()) return AddNotice(error, "Network/Debug/ChatErrorConnect");

    const std::string shown = PresentableText(message, kLongestLine);
    if (!sender || !sender->IsAttached()) {
        return sendToNetwork ? AddNotice(error, "Network/Debug/ChatErrorNetwork")
                             : AddLine(colors::kWhite, "???", shown, false);
    }
    AddLine(LobbyManager::ColorOf(sender->playerColor()), sender->ShownName(), shown, mine);
    if (sendToNetwork) sender->SendMessageToChat(message);
    // The filter runs after the send, so an offending line still goes out and is then counted.
    // With a limit of 3, the third such line is sent and the next own line is refused.
    if (!mine || !WordFilter::Contains(message)) return;
    AddNotice(warning, "Network/UI/ChatBadWords");
    FileBasedPrefs::AddInt(kOffencesKey, 1);
}

void ChatSystem::AddLine(Color color, const std::string& nickname, const std::string& message, bool mine) {
    GetNextMessage()->UpdateMessage(color, nickname, message, mine);
    Start(ScrollbarBottom());
}

void ChatSystem::AddNotice(const std::string& heading, std::string_view term) {
    AddLine(colors::kRed, heading, Format("<color=orange><i>{0}</i></color>", Localize(term)), true);
}

// The first child is the oldest row. With 12 rows, the 13th line moves it to the end and
// overwrites it; _maxMessages must be at least 1 for Child(0) to exist.
Ref<ChatMessageObject> ChatSystem::GetNextMessage() {
    if (chatMessage_root->ChildCount() < _maxMessages) return Instantiate(chatMessage_prefab, chatMessage_root);
    const Ref<SceneObject> oldest = chatMessage_root->Child(0);
    oldest->SetAsLastSibling();
    return oldest->GetComponent<ChatMessageObject>();
}

Routine ChatSystem::ScrollbarBottom() {
    co_await RealSeconds(kScrollDelay);
    scroll->SetValue(0);
}

}  // namespace gloam
