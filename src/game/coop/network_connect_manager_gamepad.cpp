// The pad in the lobby: the topmost panel takes its keys.
#include "game/base/passive_skills_ui.h"
#include "game/coop/chat_system.h"
#include "game/coop/custom_dropdown.h"
#include "game/coop/lobby_player.h"
#include "game/coop/network_connect_manager.h"
#include "game/coop/player_container.h"
#include "game/player/key_binding.h"
#include "game/saving/backend_login.h"
#include "platform/replication/network.h"
#include "platform/widgets/widgets.h"

namespace gloam {

namespace {

// Runs the action only if the key was triggered and says whether it was, so calls chained with ||
// stop at the first pressed key and at most one action of a chain runs per frame.
bool On(IDTrigger key, auto&& action) {
    if (key.triggered) action();
    return key.triggered;
}

// While any of these has the keyboard or the pad, the lobby must not act on the same presses. The
// account and skill screens may not exist yet, so their instances are tested before use.
bool AreKeysTaken() {
    const Ref<BackendLogin> account = BackendLogin::Instance;
    return ChatSystem::IsFocused() || Selection::IsCapturing() || BackendLogin::IsWarningShown() ||
           (account && account->SignInGO->ActiveSelf()) ||
           (PassiveSkillsUI::Instance && PassiveSkillsUI::Instance->IsActive());
}

}  // namespace

void NetworkConnectManager::OnFrame() {
    if (!IsShowed() || !KeyBinding::Instance) return;
    // The exchange tests the old flag and stores the new one, so a frame is skipped if the keys
    // were taken on this frame or the one before. The press that closes the chat is therefore not
    // read again by the lobby on the next frame.
    if (std::exchange(inputDelay_, AreKeysTaken()) || inputDelay_) return;
    // A handled press sets the delay too, which costs one frame before the panel it opened can
    // take keys.
    inputDelay_ = Navigate(KeyBinding::Instance->InputData().WasPressed);
}

bool NetworkConnectManager::Navigate(const InputDataTriggers& keys) {
    // Panels are tested from the top down, and the first one shown returns even for a key it has
    // no use for, so no press reaches a panel beneath it.
    if (IsShown(askWarnGo)) {
        return On(keys.Btn_B, [&] { AskWindow_OnCancel(); }) || On(keys.Btn_A, [&] { AskWindow_OnConfirm(); });
    }
    if (IsShown(warningGo)) return On({keys.Btn_A.triggered || keys.Btn_B.triggered}, [&] { WarningConfirm(); });
    // While the progress panel is up, keys do nothing until OfferDisconnect has shown the button;
    // from then on B disconnects.
    if (IsShown(ProgressPanel()))
        return progressDisconnectBtn->ActiveSelf() && On(keys.Btn_B, [&] { Btn_CloseNetwork(); });
    if (IsShown(hostPasswordWindow.panel)) return NavigatePasswordWindow(hostPasswordWindow, keys);
    if (IsShown(CreateRoomGo)) {
        return On(keys.Btn_B, [&] { Btn_HideCreateNewRoom(); }) || On(keys.Btn_X, [&] { newRoomCreateBtn->Press(); });
    }
    if (IsShown(setPasswordWindow.panel)) return NavigatePasswordWindow(setPasswordWindow, keys);
    if (IsInRoom()) return gamepad_currentColorSelected ? NavigateColors(keys) : NavigateRoom(keys);
    return IsShown(LobbyContainer) && NavigateLobby(keys);
}

bool NetworkConnectManager::NavigatePasswordWindow(const PasswordWindow& window, const InputDataTriggers& keys) {
    return On(keys.Btn_B, [&] { Hide(window.panel); }) ||
           On(keys.Btn_Y, [&] { window.showToggle->SetOn(!window.showToggle->IsOn()); }) ||
           On(keys.Btn_X, [&] { window.confirm->Press(); });
}

bool NetworkConnectManager::NavigateLobby(const InputDataTriggers& keys) {
    if (IsShown(playerChangeNick_Window)) {
        return On(keys.Btn_X, [&] { Btn_ChangeNicknameConfirm(); }) ||
               On(keys.Btn_B, [&] { Hide(playerChangeNick_Window); });
    }
    return On(keys.Btn_Y, [&] { Btn_UpdateRoomsList(); }) || On(keys.Btn_X, [&] { Btn_ShowCreateNewRoom(); }) ||
           On(keys.Btn_B, [&] { Btn_CloseNetwork(); }) || On(keys.Btn_R1, [&] { Btn_ChangeNicknameStart(); }) ||
           On(keys.Btn_Select, [&] { Btn_ShowSignIn(); });
}

bool NetworkConnectManager::NavigateColors(const InputDataTriggers& keys) {
    // Navigate comes here only when an item is selected, so it can be dereferenced. The reference
    // stays on the old item while a step replaces the selection.
    CustomDropdownItem& item = *gamepad_currentColorSelected;
    CustomDropdown& grid = *item.GetComponentInParent<CustomDropdown>();
    const auto step = [&](IDTrigger key, Ref<CustomDropdownItem> neighbour) {
        return On(key, [&] { gamepad_currentColorSelected = item.SelectNeighbour(neighbour); });
    };
    return On(keys.Btn_B, [&] { grid.ActivateDropdown(); }) ||
           On(keys.Btn_A, [&] { grid.SelectItem(IndexOf(grid.buttons, &item), true); }) ||
           step(keys.Btn_Up, item.neighbour_Up) || step(keys.Btn_Right, item.neighbour_Right) ||
           step(keys.Btn_Down, item.neighbour_Down) || step(keys.Btn_Left, item.neighbour_Left);
}

bool NetworkConnectManager::NavigateRoom(const InputDataTriggers& keys) {
    const Ref<PlayerContainer> slot = gamepad_selectedPlayer;
    // A on the own slot opens the colours, on another's it asks to kick. The pad of a guest stays
    // on the own slot, because moving the selection is left to the host below.
    if (keys.Btn_A.triggered && slot && slot->lobbyPlayer) {
        slot->lobbyPlayer->IsOwner() ? slot->choseColorDD->ActivateDropdown() : slot->KickPlayer();
        return true;
    }
    if (On(keys.Btn_B, [&] { Btn_RoomLeft(); }) || On(keys.Btn_Y, [&] { InRoomBtn_ChangePasswordState(); }) ||
        On(keys.Btn_X, [&] { StartButton()->Press(); })) {
        return true;
    }
    if (!Network::IsHost()) return false;
    // The difference of the flags is 1, -1, or 0 when neither or both are pressed. SelectPlayer
    // clamps the result: with four slots, Down on index 3 asks for 4 and stays on 3.
    if (const int step = keys.Btn_Down.triggered - keys.Btn_Up.triggered)
        SelectPlayer(IndexOf(AllPlayers, slot) + step);
    if (const int step = keys.Btn_R2.triggered - keys.Btn_L2.triggered) Btn_SelectStartFloor(startFloorIndex + step);
    // Moves of the selection and the floor are not reported as handled, so OnFrame does not skip
    // the next frame for them.
    return false;
}

}  // namespace gloam
