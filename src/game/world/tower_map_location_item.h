// One row of the tower's queue.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class Button;
class Image;
class Label;
class Sprite;
class Toggle;
class TowerMapManagerUI;

class TowerMap_LocationItem : public Component {
public:
    Ref<Button> btn_moveDown, btn_moveUp;  // The last child of each is its pad button.
    Ref<Image> image_locIcon;
    Ref<Label> text_locTitle;
    Ref<Toggle> toggle_locActive;
    Color color_enabled, color_disabled;

    Ref<TowerMapManagerUI> TowerManager;
    int index = 0;  // The entry's signed position.

    void Initialize(Ref<TowerMapManagerUI> screen, int position, Shared<Sprite> icon, const std::string& locTitle,
                    bool active, bool first, bool last);
    void UpdateSelection(bool selected);
    void But_Activate();
    void But_MoveDown();
    void But_MoveUp();
    // The row as a whole is a button too.
    void PressRow();
    void OnSelected();
};

}  // namespace gloam
