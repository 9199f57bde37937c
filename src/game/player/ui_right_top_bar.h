// The tabs in the corner of the heads-up display (minimap, quests, companions), and the full-screen map.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class Button;
class MinimapController;

class UI_RightTopBar : public Component {
public:
    enum class States { disabled, minimap, quests, pets };

    Ref<MinimapController> MinimapPrefab;
    // Both by state. A tab whose button is hidden is not available.
    std::vector<Ref<Button>> buttons;
    std::vector<Ref<SceneObject>> bars;
    Ref<SceneObject> MapFullscreen;
    // Pad hints for while the right trigger is released, and for while it is held.
    std::vector<Ref<SceneObject>> gamepad_RTs, gamepad_RT_objects;
    // The next closing of the full map puts the minimap back to this zoom.
    bool resetOnHide = false;
    float oldScale = 10;

    States cur_state = States::disabled;
    int canShowMapIndex = 0;  // The level of the map; at 0 there is none.
    Ref<MinimapController> minimap;

    // Opens a tab, or closes it if it is the open one. Indexes wrap round and skip what is not available.
    void ChangeTab(int index);
    void StepTab(int step);
    void UpdateTabs();
    void UpdMinimapLvl();
    void HasPets(bool has);
    void UpdateRT(bool pressed);

    void ShowMapScreen(bool show);
    void ShowFullMap();
    void MinimapZoom(bool zoomIn);
    void ClearMapFog();

    void OnCreate() override;
    void OnFirstFrame() override;

private:
    bool IsAvailable(States tab) const;
    void SetAvailable(States tab, bool available);
    States AvailableTabFrom(int index, int step) const;
    void Choose(States tab);
    void MoveToLowerCorner();
    Routine ResetMinimap();
};

}  // namespace gloam
