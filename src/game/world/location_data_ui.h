// A row for one location: where a kind lives, in its details, or a check box of the bestiary's filter.
#pragma once

#include "game/world/location_data.h"
#include "platform/scene/scene.h"

namespace gloam {

class Image;
class Label;
class Sprite;

class LocationDataUI : public Component {
public:
    Ref<Image> locIcon, Checkmark;
    Ref<Label> locTitle, locFloors;
    Color activeColor, deactiveColor;

    bool active = true;
    Locations tempLoc = Locations::catacombs;

    void Initialize(const LocationData& data, Shared<Sprite> icon);
    bool IsStoredAsChecked() const;
    void OnPressCheckmark();
    // Stores nothing.
    void ManualActivation(bool value);
    void OnSelectHighlight(bool select);
};

}  // namespace gloam
