// The chat of a co-op session, in the room and on the floors: a ring of lines and a field to type in.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class InputField;
class LobbyPlayer;
class Scrollbar;

// One line, in its speaker's colour.
class ChatMessageObject : public Component {
public:
    static constexpr int CHARS_IN_LINE_GAME = 52;
    static constexpr int CHARS_IN_LINE_LOBBY = 147;

    // The texts are shown as they are. The own name stands in brackets.
    void UpdateMessage(Color color, const std::string& nickname, const std::string& message, bool mine);
};

class ChatSystem : public Component {
public:
    static constexpr int kLongestLine = 140;
    static inline Ref<ChatSystem> Instance;

    bool forcedShow = false;  // even without a session
    Ref<SceneObject> UI, chatMessage_root, icon_showChat, btn_sendMessage;
    Ref<ChatMessageObject> chatMessage_prefab;
    Ref<InputField> inputField;
    Ref<Scrollbar> scroll;
    int _maxMessages = 12;

    // While this holds, the keys are the chat's.
    static bool IsFocused();
    void SendTypedLine();
    void SendMessageFunction(Ref<LobbyPlayer> sender, const std::string& message, bool sendToNetwork);
    void ChangeChatState();

    void OnCreate() override;
    void OnLateFrame() override;

private:
    void OnSelectInputField(bool edit);
    void AddLine(Color color, const std::string& nickname, const std::string& message, bool mine);
    void AddNotice(const std::string& heading, std::string_view term);
    Ref<ChatMessageObject> GetNextMessage();
    Routine ScrollbarBottom();

    bool wasFocused_ = false;
    bool chatIsShowed_ = false;
};

}  // namespace gloam
