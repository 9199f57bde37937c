/*
 * Builds one button per lobby colour and publishes the chosen index in the lobby player's
 * replicated state. Enabling the component rebuilds the grid from the template and selects the
 * current index again. A click and that first pass both go through SelectItem, which closes the
 * grid and finishes in UpdateLocked, where the other players' colours are locked. Without an
 * attached lobby player the grid still opens and closes, but no choice is stored.
 */
#include "game/coop/custom_dropdown.h"

#include "game/coop/lobby_manager.h"
#include "game/coop/lobby_player.h"
#include "game/coop/network_connect_manager.h"
#include "game/coop/player_container.h"
#include "game/player/key_binding.h"
#include "platform/widgets/widgets.h"

namespace gloam {

namespace {
constexpr int kColumns = 3;
// Subtracted from each channel and stopped at zero, so 0.9 becomes 0.5 and 0.3 becomes 0.
constexpr float kLockedDarkening = 0.4f;
}  // namespace

REFLECT(CustomDropdownItem, Component) {
    FIELDS(background, content, lockImage, gamepadSelectImage, backgroundColor_disabled, backgroundColor_selected);
}

REFLECT(CustomDropdown, Component) {
    FIELDS(selectedContentImage, itemsContainer, itemTemplate);
    METHODS(ActivateDropdown);
}

// A lock outweighs a selection: an item that is both gets the disabled background and no
// highlight.
void CustomDropdownItem::ChangeState(bool isSelected, bool isLocked) {
    selected = isSelected;
    locked = isLocked;
    lockImage->Owner()->SetActive(locked);
    background->color = selected && !locked ? backgroundColor_selected : backgroundColor_disabled;
    content->color = locked ? contentColor_locked : contentColor_normal;
    GetComponent<Button>()->interactable = !locked;
    Select(selected && !locked);
}

void CustomDropdownItem::Select(bool highlighted) {
    gamepadSelectImage->Owner()->SetActive(highlighted && KeyBinding::UsesGamepad());
}

// Moves only the highlight; `selected` and the published colour stay as they were. At an edge,
// where there is no neighbour, the highlight stays put.
Ref<CustomDropdownItem> CustomDropdownItem::SelectNeighbour(Ref<CustomDropdownItem> neighbour) {
    if (!neighbour) return this;
    Select(false);
    neighbour->Select(true);
    return neighbour;
}

Ref<LobbyPlayer> CustomDropdown::Player() const {
    return PC && PC->lobbyPlayer && PC->lobbyPlayer->IsAttached() ? PC->lobbyPlayer : nullptr;
}

void CustomDropdown::OnEnable() {
    itemsContainer->DestroyChildren();
    buttons.clear();
    for (int index = 0; LobbyManager::Instance && index < Count(LobbyManager::Instance->colors); ++index) {
        InitializeBtn(*buttons.emplace_back(Instantiate(itemTemplate, itemsContainer)), index);
    }
    SelectItem(selectedIndex, true);
}

// Links run both ways and reach back to earlier buttons, so items must be initialised in ascending
// order. With three columns, item 4 gets 3 on its left and 1 above. Left and right ignore row
// ends: right of 2 is 3.
void CustomDropdown::InitializeBtn(CustomDropdownItem& item, int index) {
    item.Owner()->SetName(Format("Colour{0}", index));
    item.GetComponent<Button>()->onClick.Listen(this, [this, index] { SelectItem(index, false); });
    if (index >= 1) (item.neighbour_Left = buttons[index - 1])->neighbour_Right = &item;
    if (index >= kColumns) (item.neighbour_Up = buttons[index - kColumns])->neighbour_Down = &item;

    const Color color = item.contentColor_normal = LobbyManager::ColorOf(index);
    const auto darken = [](float channel) { return std::max(channel - kLockedDarkening, 0.f); };
    item.contentColor_locked = {darken(color.r), darken(color.g), darken(color.b), color.a};
    // Comes after both content colours are set, because ChangeState copies one of them to the
    // image.
    item.ChangeState(index == selectedIndex, false);
}

void CustomDropdown::SelectItem(int index, bool useNormalize) {
    if (const Ref<LobbyPlayer> player = Player(); player && HasIndex(buttons, index)) {
        if (useNormalize && player->IsOwner()) {
            // May give back another index than the one asked for, so everything below uses the
            // result.
            index = LobbyManager::CheckSelectedColor(
                player->Entity(), index, Format("CheckSelectedColor USENORMALIZE FROM SelectItem ({0})", index));
        }
        selectedIndex = index;
        selectedContentImage->color = LobbyManager::ColorOf(selectedIndex);
        player->State().ColorIndex = selectedIndex;
    }
    // Hidden before UpdateLocked, which reads IsOpen and then clears the pad's current item.
    itemsContainer->SetActive(false);
    UpdateLocked();
}

void CustomDropdown::UpdateLocked() {
    const Ref<LobbyPlayer> player = Player();
    // The index check also guards the lookup of the selected button at the end.
    if (!player || !player->IsOwner() || !HasIndex(buttons, selectedIndex)) return;
    const std::vector<int>& taken = LobbyManager::Instance->otherPlayersColors =
        LobbyManager::GetOtherPlayersColor(player->Entity());
    for (int index = 0; index < Count(buttons); ++index)
        buttons[index]->ChangeState(index == selectedIndex, Contains(taken, index));
    NetworkConnectManager::Instance->gamepad_currentColorSelected = IsOpen() ? buttons[selectedIndex] : nullptr;
}

void CustomDropdown::ActivateDropdown() {
    itemsContainer->SetActive(!IsOpen());
    UpdateLocked();
}

}  // namespace gloam
