/*
 * Builds one row for each unlocked location and decides from their marks which kinds the list may
 * show. Initialize must run first, since it sets both the rows and the flag that Counts reads.
 * Marks are changed row by row, while the list is told to update when the panel closes.
 */
#include "game/world/bestiary_locations_selector.h"

#include "game/actors/mob.h"
#include "game/ui/menu_tools.h"
#include "game/world/basic_list_adapter_bestiary.h"
#include "game/world/bestiary_details_manager.h"
#include "game/world/bestiary_records.h"
#include "game/world/location_data_ui.h"
#include "platform/widgets/widgets.h"

namespace gloam {

REFLECT(BestiaryLocationsSelector, Component) {
    FIELDS(ListAdapter, locations, locPrefab, locRoot, textNeedLibrary);
    METHODS(ShowLocationsSelector, HideLocationsSelector);
}

void BestiaryLocationsSelector::Initialize() {
    initialized = bestiary::LibraryLevel() >= bestiary::kLibraryForLocations;
    textNeedLibrary->SetActive(!initialized);
    // Below the required library level this is empty, so no rows are made and Counts falls back to
    // the full list of locations.
    const std::vector<LocationData> unlocked = bestiary::KnownHaunts(locations);
    selectedLocations = menu::FitRows(locRoot, locPrefab, Count(unlocked));
    for (int i = 0; i < Count(unlocked); ++i) {
        LocationDataUI& row = *selectedLocations[i];
        row.Initialize(unlocked[i], ListAdapter->bestyDetails->IconOf(unlocked[i].location));
        row.ManualActivation(row.IsStoredAsChecked());
        // The captured index is a position in selectedLocations, so rows and listeners must be set
        // up together.
        row.GetComponent<Button>()->onClick.Listen(&row, [this, i] { AcceptCheckmark(i); });
        row.GetComponent<EventTrigger>()->onSelect.Listen(&row, [this, i] { SelectLocation(i); });
    }
}

// Without a filter, any place in locations counts. With one, only active rows do, so clearing them
// all admits no kind.
bool BestiaryLocationsSelector::Counts(Locations location) const {
    if (!initialized) return std::ranges::find(locations, location, &LocationData::location) != locations.end();
    return std::ranges::any_of(selectedLocations,
                               [&](const auto& row) { return row->active && row->tempLoc == location; });
}

// One counted haunt is enough: a kind living in two places is admitted if either is marked. A kind
// with no haunts is never admitted.
bool BestiaryLocationsSelector::Admits(const Mob& kind) const {
    return std::ranges::any_of(kind.locations, [this](const LocationData& haunt) { return Counts(haunt.location); });
}

bool BestiaryLocationsSelector::IsOpen() const {
    return menu::IsOpen(Owner()->Child(0));
}

void BestiaryLocationsSelector::ShowLocationsSelector() {
    menu::Open(Owner()->Child(0));
    SelectLocation(0);
    menu::Play(ListAdapter->bestyDetails->sfx_showLocationsList);
}

void BestiaryLocationsSelector::HideLocationsSelector() {
    menu::Close(Owner()->Child(0));
    // The update comes before the focus is restored, so that the focus is chosen in the newly
    // filtered list.
    ListAdapter->UpdateLocationsList();
    ListAdapter->RestoreFocus();
    menu::Play(ListAdapter->bestyDetails->sfx_changeSortMod);
}

// A row's onSelect leads here too, which keeps selectedIndex in step with the focus. With no rows
// there is no index to clamp to, so the selection is cleared instead.
void BestiaryLocationsSelector::SelectLocation(int index) {
    if (selectedLocations.empty()) return Selection::Clear();
    selectedIndex = Clamp(index, 0, Count(selectedLocations) - 1);
    for (int i = 0; i < Count(selectedLocations); ++i) selectedLocations[i]->OnSelectHighlight(i == selectedIndex);
    Selection::Set(selectedLocations[selectedIndex]->Owner());
}

void BestiaryLocationsSelector::AcceptCheckmark(int index) {
    if (HasIndex(selectedLocations, index)) selectedLocations[index]->OnPressCheckmark();
}

}  // namespace gloam
