/*
 * Edits the order of the tower's locations and which of them are switched on. Each location has
 * one integer: its absolute value is the place in the queue, and a negative sign means switched
 * off. Opening the screen copies the stored keys to edit keys, the rows change the edit keys,
 * accepting copies them back, and cancelling overwrites them with the stored ones.
 */
#include "game/core/file_based_prefs.h"
#include "game/ui/menu_tools.h"
#include "game/world/bestiary_details_manager.h"
#include "game/world/tower_map_location_item.h"
#include "game/world/tower_map_manager_ui.h"
#include "platform/widgets/widgets.h"

namespace gloam {
namespace {

using Tower = TowerMapManagerUI;

// Reads one set of keys and writes the other. The values pass through GetSortedLocations, so the
// target receives positions without duplicates.
void CopyQueue(bool fromEditCopy) {
    for (const auto& [position, location] : Tower::GetSortedLocations(fromEditCopy)) {
        FileBasedPrefs::SetInt(Tower::QueueKey(location, !fromEditCopy), position);
    }
}

// The place may arrive with an old sign, which is stripped before the new one is set: place -3
// with enabled true stores 3.
void Edit(Locations location, int place, bool enabled) {
    FileBasedPrefs::SetInt(Tower::QueueKey(location, true), enabled ? std::abs(place) : -std::abs(place));
}

// Gives the queue's size when no entry has the position. Callers must check the result or use
// at(), which throws.
int RowAt(const std::vector<Tower::QueueEntry>& queue, int position) {
    return static_cast<int>(std::ranges::find(queue, position, &Tower::QueueEntry::position) - queue.begin());
}

}  // namespace

void TowerMapManagerUI::But_LocScreenShow() {
    // Opening again while the screen is shown would overwrite the edits with the stored queue.
    if (menu::IsOpen(locationsListScreen)) return;
    CopyQueue(false);
    But_EditLocationsList();
    LocScreen_UpdateLocationsList();
    UpdateSelection_Locations(currentSelectedLocation);
}

void TowerMapManagerUI::But_EditLocationsList() {
    OpenList(locationsListScreen);
}

void TowerMapManagerUI::LocScreen_UpdateLocationsList() {
    const std::vector<QueueEntry> queue = GetSortedLocations(true);
    locationRows_ = menu::FitRows(locScreenItemRoot, locScreenItemPrefab, Count(queue));
    for (int row = 0; row < Count(queue); ++row) {
        const auto [position, location] = queue[row];
        locationRows_[row]->Initialize(this, position, Bestiary->IconOf(location), EnumName(location), position >= 0,
                                       row == 0, row == Count(queue) - 1);
        locationRows_[row]->UpdateSelection(row == currentSelectedLocation);
    }
}

// Here itemIndex is the signed position, not a row number. Switching off 3 turns it into -3, so
// the rows are rebuilt to carry the new value.
void TowerMapManagerUI::LocScreen_ChangeActive(int itemIndex, bool value) {
    const std::vector<QueueEntry> queue = GetSortedLocations(true);
    Edit(queue.at(RowAt(queue, itemIndex)).location, itemIndex, value);
    LocScreen_UpdateLocationsList();
    ModChangeState_SFX(value);
}

void TowerMapManagerUI::LocScreen_ChangeIndex(int itemIndex, bool up) {
    const std::vector<QueueEntry> queue = GetSortedLocations(true);
    const int from = RowAt(queue, itemIndex);
    const int to = from + (up ? -1 : 1);
    if (!HasIndex(queue, from) || !HasIndex(queue, to)) return;
    // The two places are swapped while each location keeps its own sign: neighbours 2 and -3
    // become 3 and -2. Swapping stored places instead of counting up or down also works across
    // gaps.
    Edit(queue[from].location, queue[to].position, queue[from].position > 0);
    Edit(queue[to].location, queue[from].position, queue[to].position > 0);
    LocScreen_UpdateLocationsList();
    UpdateSelection_Locations(to);
    ModChangeState_SFX(up);
}

void TowerMapManagerUI::Toggle_RandomQueue() {
    // Written at once under a key that CopyQueue does not touch, so it is not part of the edit
    // copy.
    FileBasedPrefs::SetInt("tower_randomQueue", toggle_randomQueue->isOn);
    LocScreen_UpdateLocationsList();
    Play(sfx_onClick);
}

void TowerMapManagerUI::But_LocScreenAccept() {
    CopyQueue(true);
    LocScreenClose();
}

void TowerMapManagerUI::But_LocScreenCancel() {
    CopyQueue(false);
    LocScreenClose();
}

void TowerMapManagerUI::UpdateSelection_Locations(int newIndex) {
    currentSelectedLocation = Clamp(newIndex, 0, Count(locationRows_) - 1);
    for (int row = 0; row < Count(locationRows_); ++row)
        locationRows_[row]->UpdateSelection(row == currentSelectedLocation);
    Selection::Set(locationRows_.at(currentSelectedLocation)->Owner());
}

void TowerMapManagerUI::SteerQueue(const InputDataTriggers& pressed) {
    TowerMap_LocationItem& row = *locationRows_.at(currentSelectedLocation);
    if (pressed.Btn_L2.triggered) return row.But_MoveDown();
    if (pressed.Btn_L1.triggered) return row.But_MoveUp();
    if (pressed.Btn_Y.triggered) return toggle_randomQueue->SetOn(!toggle_randomQueue->isOn);
    if (pressed.Btn_X.triggered) But_LocScreenAccept();
}

}  // namespace gloam
