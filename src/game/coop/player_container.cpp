/*
 * Shows a lobby player, or the lack of one, and passes the local user's choices on to the lobby.
 * Initialize comes first: it stores the player, decides which controls the local peer gets, and
 * then fills the slot through ShowPlayer or ShowEmpty. The other methods work on the stored player
 * and reach the lobby through NetworkConnectManager::Instance, which must be set before a player
 * is shown.
 */
#include "game/coop/player_container.h"

#include "game/coop/custom_dropdown.h"
#include "game/coop/lobby_player.h"
#include "game/coop/network_connect_manager.h"
#include "game/core/texts.h"
#include "game/player/key_icons.h"
#include "platform/replication/network.h"
#include "platform/widgets/widgets.h"

namespace gloam {

namespace {

constexpr Color kOwnTitleColor{0.85f, 0.47f, 0.05f, 1};
constexpr float kClosedAlpha = 0.75f;
constexpr float kOpenAlpha = 0.52f;

// The icon shows nothing without a pad.
void ShowPadHint(const Component& control, bool show) {
    // Inactive icons are searched too, since an earlier call may have hidden the one that must now
    // be shown again.
    if (const auto icon = control.GetComponentInChildren<KeyIconObject>(Inactive::Include))
        icon->Owner()->SetActive(show);
}

}  // namespace

REFLECT(PlayerContainer, Component) {
    FIELDS(Title, lvl_Base, lvl, btn_kick, btn_lock, btn_unlock, charIcon, readyIcon, choseColorDD);
    METHODS(KickPlayer);
}

void PlayerContainer::Initialize(Ref<LobbyPlayer> player, int index) {
    // A negative index drops the player even if one was passed. An index of 0 or more without a
    // player gives an open slot.
    lobbyPlayer = index >= 0 ? player : nullptr;
    initialized = static_cast<bool>(lobbyPlayer);
    const bool mine = initialized && lobbyPlayer->IsOwner();
    choseColorDD->PC = this;
    choseColorDD->GetComponent<Button>()->interactable = mine;
    charIcon->Owner()->SetActive(initialized);
    btn_kick->Owner()->SetActive(initialized && !mine && Network::IsHost());
    btn_lock->Owner()->SetActive(!initialized && index != kClosed);
    btn_unlock->Owner()->SetActive(index == kClosed);
    Title->color = mine ? kOwnTitleColor : colors::kWhite;
    // Must come before ShowEmpty, which replaces the grey set here with its own half-transparent
    // black.
    SelectGamepad(mine);
    initialized ? ShowPlayer() : ShowEmpty(index == kClosed);
}

void PlayerContainer::ShowPlayer() {
    const IPlayerInfo& info = lobbyPlayer->State();
    lobbyPlayer->PC = this;
    // Named by its place, which a client learns only as the others' entities reach it.
    Owner()->SetName(Format("Player{0}", info.Index() + 1));
    Title->SetText(Format("[{0}]  {1}", info.Index() + 1, lobbyPlayer->ShownName()));
    lvl_Base->SetText(ToText(info.BaseLvl()));
    lvl->SetText(ToText(info.CharacterLvl()));
    charIcon->sprite = NetworkConnectManager::Instance->IconOf(info.ClassIndex());
    ChangeReadyState(info.Ready());
}

void PlayerContainer::ShowEmpty(bool closed) {
    Log::Info("PlayerContainer initialized: player is null");
    lvl_Base->SetText("");
    lvl->SetText("");
    Title->SetText(Format("- {0} - ", Localize(closed ? "UI/Closed" : "UI/Opened")));
    GetComponent<Image>()->color = colors::kBlack.WithAlpha(closed ? kClosedAlpha : kOpenAlpha);
}

void PlayerContainer::SelectGamepad(bool selected) {
    GetComponent<Image>()->color = selected ? colors::kWhite : colors::kGrey;
    ShowPadHint(*btn_kick, selected && Network::IsHost());
    ShowPadHint(*choseColorDD, selected && lobbyPlayer && lobbyPlayer->IsOwner());
}

void PlayerContainer::ChangeReadyState(bool ready) {
    const NetworkConnectManager& lobby = *NetworkConnectManager::Instance;
    readyIcon->sprite = ready ? lobby.iconReady : lobby.iconNotReady;
    readyIcon->color = ready ? colors::kGreen : colors::kRed;
    // What follows changes the lobby's start button, so only the slot that a client owns may go
    // on; another player's readiness must not show there.
    if (!Network::IsClient() || !lobbyPlayer || !lobbyPlayer->IsOwner()) return;
    lobby.startButton_clientText->SetText(LocalizeUpper(ready ? "UI/Ready" : "UI/NotReady"));
    lobby.startButton_icon->sprite = readyIcon->sprite;
    lobby.startButton_icon->color = readyIcon->color;
}

void PlayerContainer::SelectColor(int colorIndex, bool useNormalize) {
    if (colorIndex >= 0) choseColorDD->SelectItem(colorIndex, useNormalize);
}

void PlayerContainer::KickPlayer() {
    // Host and player are checked again here, because hiding the button does not stop other
    // callers of this public method.
    if (Network::IsHost() && lobbyPlayer) NetworkConnectManager::Instance->AskKickPlayer(lobbyPlayer);
}

}  // namespace gloam
