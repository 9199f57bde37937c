// The tower's screen, and the rules by which a tower run is put together and begun.
#pragma once

#include "game/core/locations.h"
#include "platform/scene/scene.h"

namespace gloam {

class Dropdown;
class TowerMod;

class TowerMapManagerUI : public Component {
public:
    // The floors of one location; stored by index.
    // clang-format off
    enum class LocationSizes {
        Random_1x3, Random_1x5, Random_1x7, Random_3x5, Random_3x7, x1, x2, x3, x4, x5, x7, x8, x10
    };
    // clang-format on
    enum class LocationStartFloor { x1, x5, x10, x25, x50 };

    struct QueueEntry {
        int position;  // From 1; negative for a location that is skipped.
        Locations location;
    };

    Ref<SceneObject> panel;
    std::vector<Shared<TowerMod>> modifiersList;
    Ref<Dropdown> startFloorList;
    // The hero has a kept tower run, and the list of start floors begins with its floor.
    bool continueMode = false;

    // The run (tower_map_manager_ui_run.cpp). With `temp`, the edit copy that the queue screen works on.
    static std::vector<QueueEntry> GetSortedLocations(bool temp);
    static void SelectLocationSize();
    void SelectLocationStartFloor();
    void But_StartGame();

    // The screen (tower_map_manager_ui.cpp)
    void But_Show();
};

}  // namespace gloam
