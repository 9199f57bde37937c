// The grid in which a player picks his colour. Those of the other players are locked.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class Image;
class LobbyPlayer;
class PlayerContainer;

class CustomDropdownItem : public Component {
public:
    Ref<Image> background, content, lockImage, gamepadSelectImage;
    Color backgroundColor_disabled = Color::FromBytes(128, 128, 128);
    Color backgroundColor_selected = colors::kWhite;

    Color contentColor_normal, contentColor_locked;
    Ref<CustomDropdownItem> neighbour_Up, neighbour_Right, neighbour_Down, neighbour_Left;
    bool selected = false;
    bool locked = false;

    void ChangeState(bool isSelected, bool isLocked);
    // The pad's highlight.
    void Select(bool highlighted);
    // Returns the item that has the highlight afterwards.
    Ref<CustomDropdownItem> SelectNeighbour(Ref<CustomDropdownItem> neighbour);
};

class CustomDropdown : public Component {
public:
    Ref<Image> selectedContentImage;
    Ref<SceneObject> itemsContainer;  // shown while the grid is open
    Ref<CustomDropdownItem> itemTemplate;

    std::vector<Ref<CustomDropdownItem>> buttons;  // by colour
    int selectedIndex = 0;
    Ref<PlayerContainer> PC;

    bool IsOpen() const { return itemsContainer->ActiveSelf(); }
    // Opens or closes it.
    void ActivateDropdown();
    void SelectItem(int index, bool useNormalize);
    void UpdateLocked();

    void OnEnable() override;

private:
    Ref<LobbyPlayer> Player() const;
    void InitializeBtn(CustomDropdownItem& item, int index);
};

}  // namespace gloam
