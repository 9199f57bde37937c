/*
 * Fills a row with a location's icon, title and floors, and keeps its check mark in step with a
 * stored preference. Initialize has to come first, because the preference's key is built from the
 * location it remembers. A press redraws the row and then stores the new state.
 */
#include "game/world/location_data_ui.h"

#include "game/core/file_based_prefs.h"
#include "game/core/texts.h"
#include "game/ui/menu_tools.h"
#include "game/world/location_preview.h"
#include "platform/render/sprite.h"
#include "platform/widgets/widgets.h"

namespace gloam {

REFLECT(LocationDataUI, Component) {
    FIELDS(locIcon, Checkmark, locTitle, locFloors, activeColor, deactiveColor);
}

namespace {

std::string FilterKey(Locations location) {
    return "bestyLocationsSelected_" + EnumName(location);
}

std::string FloorsText(int first, int last) {
    // An end of 99 is kept out of this case, so 99 to 99 reads as open-ended. 3 to 3 gives the
    // single floor, 2 to 5 gives "2-5" and a word.
    if (first == last && last != LocationData::kEveryDeeperFloor) return FloorText(first);
    if (last != LocationData::kEveryDeeperFloor) return Format("{0}-{1} {2}", first, last, Localize("UI/Words/floors"));
    if (first == 1) return Localize("UI/Words/anyFloor");
    return Format("{0} {1}{2}", Localize("UI/Words/after"), first, Localize("UI/Words/rdFloor"));
}

}  // namespace

void LocationDataUI::Initialize(const LocationData& data, Shared<Sprite> icon) {
    tempLoc = data.location;
    locIcon->sprite = icon;
    locTitle->SetText(Localize("Locations/Titles/" + EnumName(data.location)));
    if (locFloors) locFloors->SetText(FloorsText(data.minFloor, data.maxFloor));
}

bool LocationDataUI::IsStoredAsChecked() const {
    // The default of 1 makes a location count as checked until the player unchecks it.
    return FileBasedPrefs::GetInt(FilterKey(tempLoc), 1) == 1;
}

void LocationDataUI::OnPressCheckmark() {
    ManualActivation(!active);
    FileBasedPrefs::SetInt(FilterKey(tempLoc), active);
}

void LocationDataUI::ManualActivation(bool value) {
    active = value;
    menu::Show(Checkmark, active);
    locTitle->color = active ? activeColor : deactiveColor;
}

void LocationDataUI::OnSelectHighlight(bool select) {
    GetComponent<Image>()->color = menu::PadShade(select);
}

}  // namespace gloam
