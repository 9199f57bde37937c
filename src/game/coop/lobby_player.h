// One player of a session, from the room to the last floor: who he is and whether he is ready. Kicks and chat lines
// travel on his entity.
#pragma once

#include "game/net_schema/event_listeners.h"
#include "game/net_schema/net_states.h"

namespace gloam {

class CharacterNetworkController;
class PlayerContainer;

class LobbyPlayer : public EntityEventListener<IPlayerInfo> {
public:
    Ref<PlayerContainer> PC;  // his slot in the room
    Ref<CharacterNetworkController> NetCharacter;
    bool added = false;      // to the scene manager's list
    bool initialed = false;  // his colour counts as taken

    // The attached ones, by index.
    static std::vector<Ref<LobbyPlayer>> All();
    static Ref<LobbyPlayer> Own();
    static std::string StoredName();

    // Both are -1 unless attached.
    int GetIndex() const { return IsAttached() ? State().Index() : -1; }
    int playerColor() const { return IsAttached() ? State().ColorIndex() : -1; }
    // Fit for a label.
    std::string ShownName() const;
    bool IsReady() const { return IsAttached() && State().Ready(); }
    void SetReady(bool ready);

    // On the host. `serverDisconnect` says that the host is leaving, rather than removing this one player.
    void SendKickPlayerEvent(bool serverDisconnect);
    void SendMessageToChat(const std::string& message);

    void OnAttached() override;
    void OnDetached() override;
    void OnPhysicsStep() override;
    void OnEvent(const LobbyEvent_KickPlayer& event) override;
    void OnEvent(const Chat_SendMessage& event) override;

private:
    void Introduce();
    void TakeOwnPlace();
    Routine WaitLobbyManager();
    Routine DisconnectSoon();
    void ChangeColor();
    void OnReady();
};

// What another player typed, cut to a length, masked, on one line and without tags.
std::string PresentableText(std::string_view typed, int longest);

}  // namespace gloam
