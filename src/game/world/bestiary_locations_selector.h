// The bestiary's filter: the places whose monsters are listed. Its first child is the panel.
#pragma once

#include "game/world/location_data.h"
#include "platform/scene/scene.h"

namespace gloam {

class BasicListAdapterBestiary;
class LocationDataUI;
class Mob;

class BestiaryLocationsSelector : public Component {
public:
    Ref<BasicListAdapterBestiary> ListAdapter;
    std::vector<LocationData> locations;
    Ref<LocationDataUI> locPrefab;
    Ref<SceneObject> locRoot, textNeedLibrary;

    std::vector<Ref<LocationDataUI>> selectedLocations;  // The rows, one for each unlocked location.
    bool initialized = false;                            // Not until the library allows a filter.
    int selectedIndex = 0;

    void Initialize();
    bool Admits(const Mob& kind) const;
    bool IsOpen() const;
    void ShowLocationsSelector();
    void HideLocationsSelector();
    void SelectLocation(int index);
    void AcceptCheckmark(int index);

private:
    bool Counts(Locations location) const;
};

}  // namespace gloam
