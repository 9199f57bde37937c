// The top right bar of the heads-up display: minimap, quests and companions.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class UI_RightTopBar : public Component {
public:
    enum class States { disabled, minimap, quests, pets };

    States cur_state = States::disabled;
    Ref<SceneObject> MapFullscreen;

    // TODO(player): the tabs and the full-screen map.
    void UpdateTabs() {}
    void HasPets(bool /*has*/) {}
    void UpdMinimapLvl() {}
    void ShowMapScreen(bool /*show*/) {}
};

}  // namespace gloam
