/*
 * Ties a player's network entity to its slot in the room and to the running game's list of
 * players. On attaching, the owner writes its stored profile into the shared state, and state
 * callbacks then keep the slot and the room's list current. Each peer picks place and colour for
 * its own player only, so the place is counted again when others attach or leave, and the colour
 * is checked a second time once the others are visible. A kick is an event from the host to the
 * owner, with a forced disconnect behind it.
 */
#include "game/coop/lobby_player.h"

#include "game/coop/character_network_controller.h"
#include "game/coop/chat_system.h"
#include "game/coop/creature_network_controller.h"
#include "game/coop/dungeon_network_manager.h"
#include "game/coop/lobby_manager.h"
#include "game/coop/network_connect_manager.h"
#include "game/coop/player_container.h"
#include "game/core/file_based_prefs.h"
#include "game/core/game_manager.h"
#include "game/core/texts.h"
#include "game/net_schema/net_events.h"
#include "platform/replication/network.h"
#include "platform/services/word_filter.h"
#include "platform/widgets/label.h"

namespace gloam {

namespace {

using Prefs = FileBasedPrefs;

// Long enough for a client to leave of its own accord.
constexpr float kKickGraceSeconds = 1;
constexpr int kLastPlace = 4;

void RelistPlayers() {
    if (NetworkConnectManager::Instance) NetworkConnectManager::Instance->InRoomUpdatePlayerList();
}

}  // namespace

REFLECT(LobbyPlayer, NetBehaviour) {}

// Works in order: cut, flatten, mask, strip. "a", a line break and "b" become "a b" before the
// filter looks at the text.
std::string PresentableText(std::string_view typed, int longest) {
    std::string line = text::Substring(typed, 0, longest);
    // Compared as unsigned, since with a signed char the bytes of a non-ASCII letter would be
    // negative, count as below a space and be blanked out.
    std::ranges::replace_if(
        line, [](unsigned char byte) { return byte < ' '; }, ' ');
    return InertText(WordFilter::Mask(line));
}

std::vector<Ref<LobbyPlayer>> LobbyPlayer::All() {
    std::vector<Ref<LobbyPlayer>> players;
    for (const Ref<NetEntity>& entity : Network::Entities()) {
        if (entity->FindState<IPlayerInfo>()) players.push_back(entity->GetComponent<LobbyPlayer>());
    }
    // Stable, because two players can hold the same index until the places settle; they then keep
    // the order of the entities.
    std::ranges::stable_sort(players, {}, [](Ref<LobbyPlayer> player) { return player->GetIndex(); });
    return players;
}

Ref<LobbyPlayer> LobbyPlayer::Own() {
    const std::vector<Ref<LobbyPlayer>> players = All();
    const auto own = std::ranges::find_if(players, [](Ref<LobbyPlayer> player) { return player->IsOwner(); });
    return own == players.end() ? nullptr : *own;
}

std::string LobbyPlayer::StoredName() {
    return Prefs::GetString("playerName", GameManager::charClass(Prefs::GetInt("curChar")));
}

// Introduce stores the name just as the prefs hold it, so length and masking are applied here, at
// each reading.
std::string LobbyPlayer::ShownName() const {
    return PresentableText(State().Nickname(), NetworkConnectManager::kLongestNickname);
}

void LobbyPlayer::SetReady(bool ready) {
    if (IsOwner()) State().Ready = ready;
}

// The slot comes before the callbacks, as ChangeColor and OnReady do nothing while `PC` is empty,
// which it stays when the room has no place left.
void LobbyPlayer::OnAttached() {
    if (IsOwner()) Introduce();
    if (NetworkConnectManager::Instance) PC = NetworkConnectManager::Instance->AddPlayerInRoom(Entity());
    for (const char* shown : {"Index", "Nickname", "ClassIndex", "BaseLvl", "CharacterLvl"}) {
        State().AddCallback(shown, RelistPlayers);
    }
    State().AddCallback("ColorIndex", [this] { ChangeColor(); });
    State().AddCallback("Ready", [this] { OnReady(); });
    RelistPlayers();
    Start(WaitLobbyManager());
    // Entities can arrive in another order than their peers joined, so each newcomer makes the own
    // player count again.
    if (const Ref<LobbyPlayer> own = Own(); own && own != this) own->TakeOwnPlace();
}

// A client knows of one connection, the host's, and so would take the same place as every other client. The host
// numbers the peers in the order in which they came, and the places follow that order.
void LobbyPlayer::TakeOwnPlace() {
    if (!IsOwner() || Network::IsHost()) return;
    const NetPeer self = Entity()->OwnerPeer();
    const auto earlier = std::ranges::count_if(All(), [self](const Ref<LobbyPlayer>& player) {
        return player->IsAttached() && player->Entity()->OwnerPeer() < self;
    });
    // Two attached players with lower peers give place 2. If none has appeared yet the count is 0
    // and is lifted to 1, since 0 is what a host without connections gives itself in Introduce.
    State().Index = std::clamp(static_cast<int>(earlier), 1, kLastPlace);
}

void LobbyPlayer::Introduce() {
    IPlayerInfo& state = State();
    const int heroClass = Prefs::GetInt("curChar");
    state.Nickname = StoredName();
    state.Ready = Network::IsHost();
    state.IsHost = Network::IsHost();
    state.BaseLvl = Prefs::GetInt("guildLvl", 1);
    state.CharacterLvl = Prefs::GetInt(Format("realLvl_{0}", heroClass));
    state.ClassIndex = heroClass;
    // A host that is still alone gets 1 - 1 = 0. A client gets 2 - 1 = 1 at first, which
    // TakeOwnPlace below then corrects.
    state.Index = NetworkConnectManager::PlayersCount() - 1;
    // A newcomer takes the first colour that nobody holds, whatever its place.
    state.ColorIndex = LobbyManager::CheckSelectedColor(Entity(), state.ColorIndex());
    TakeOwnPlace();
}

Routine LobbyPlayer::WaitLobbyManager() {
    while (!DungeonNetworkManager::Instance) co_await PhysicsStep();
    std::vector<Ref<LobbyPlayer>>& listed = DungeonNetworkManager::Instance->lobbyPlayers;
    if (!Contains(listed, this)) listed.push_back(this);
    // Other players' colours count as taken at once. The own one counts only after the second
    // check below.
    initialed = !IsOwner();
    OnReady();
    if (initialed) co_return;

    while (Count(All()) < NetworkConnectManager::PlayersCount()) co_await PhysicsStep();
    // When Introduce chose, other players' entities may not have been here yet, so the choice can
    // clash with one of theirs. With all expected players listed, the check is repeated from the
    // colour held now.
    State().ColorIndex = LobbyManager::CheckSelectedColor(Entity(), State().ColorIndex());
    initialed = true;
}

void LobbyPlayer::ChangeColor() {
    if (!PC) return;
    PC->SelectColor(playerColor(), IsOwner());
    if (!IsOwner()) NetworkConnectManager::Instance->NormalizePlayerList();
}

void LobbyPlayer::OnReady() {
    if (!PC) return;
    PC->ChangeReadyState(IsReady());
    if (Network::IsHost()) RelistPlayers();
}

// Enters the player in the game's list once there is a game. While he has no hero `added` is
// cleared, so a new game's list takes him in again; the Contains test prevents a double entry
// meanwhile. SetReady acts on the owner's peer alone, so readiness from the room does not carry
// over.
void LobbyPlayer::OnPhysicsStep() {
    if (!NetCharacter) added = false;
    const Ref<GameManager> game = GameManager::Instance;
    if (added || !game || !IsAttached() || Contains(game->playersInfoList, this)) return;
    game->playersInfoList.push_back(this);
    added = true;
    game->Players_Normalize();  // which has every hero look for its player
    SetReady(false);
}

// Does nothing for the own player or once the connection is gone, as the whole room goes then.
// Otherwise the slot is freed and the own place counted again, so that those behind the leaver
// move up.
void LobbyPlayer::OnDetached() {
    Log::Info("Player detached...");
    if (!Network::IsConnected() || IsOwner() || !NetworkConnectManager::Instance) return;
    NetworkConnectManager::Instance->RemovePlayerInRoom(Entity());
    if (const Ref<LobbyPlayer> own = Own()) own->TakeOwnPlace();
    RelistPlayers();
}

void LobbyPlayer::SendKickPlayerEvent(bool serverDisconnect) {
    if (!Network::IsHost() || !IsAttached() || IsOwner()) return;
    LobbyEvent_KickPlayer::Create(Entity(), EntityEventTargets::OnlyOwner)->Post(serverDisconnect);
    Start(DisconnectSoon());
}

Routine LobbyPlayer::DisconnectSoon() {
    co_await RealSeconds(kKickGraceSeconds);
    Network::Disconnect(Entity()->OwnerPeer());
}

void LobbyPlayer::OnEvent(const LobbyEvent_KickPlayer& event) {
    if (!Network::IsClient() || !IsOwner() || event.RaisedBy() != NetPeer::host) return;
    const Ref<NetworkConnectManager> lobby = NetworkConnectManager::Instance;
    // The next step must be stored before Shutdown, because NetShutdownDone reads it. Left at
    // `_none` with the room showing, the kick would be reported as a network error.
    if (lobby && lobby->IsInRoom()) {
        lobby->afterDisconnectProcess = NetworkConnectManager::AfterDisconnectProcess::ConnectAsClient;
        lobby->ShowWarning(
            Localize(event.ServerDisconnect() ? "Network/Debug/warnHostLeft" : "Network/Debug/warnHostDisconnected"));
    }
    Network::Shutdown();
}

void LobbyPlayer::SendMessageToChat(const std::string& message) {
    // The event skips its sender, so the speaker's own line does not come back through OnEvent.
    if (IsOwner())
        Chat_SendMessage::Create(Entity(), EntityEventTargets::EveryoneExceptOwnerAndController)
            ->Post(GetIndex(), message);
}

// The speaker is whoever the connection says, not the index in the event.
void LobbyPlayer::OnEvent(const Chat_SendMessage& event) {
    if (IsFromRemoteOwner(event) && ChatSystem::Instance)
        ChatSystem::Instance->SendMessageFunction(this, event.Message(), false);
}

}  // namespace gloam
