// The editor's toolbar. On a narrow screen its groups fold into one button each, and one group is open at a time.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

struct HideButtons {
    Ref<SceneObject> globalButton;  // Stands for the group while it is folded.
    std::vector<Ref<SceneObject>> hideButtons;
    bool _showed = false;

    void ShowButtons(bool show);
    void GlobalEnable(bool show) const;
};

class InEditor_HideButtons_TopPanel : public Component {
public:
    enum class HideButtonTabs { File, View, Edit, Objects, Brush, OtherTools };

    Ref<SceneObject> btn_CloseAllButtons;
    std::vector<HideButtons> buttons;

    void OnCreate() override;
    void ShowButtons(int index);
    // The brushes are offered only beside the tiles.
    void OnChangeDrawMod() const;
};

}  // namespace gloam
