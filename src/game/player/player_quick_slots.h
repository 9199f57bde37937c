// One player's row of quick slots.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class Character;
class Image;
class Label;
class SO_ItemUsable;

class PlayerQuickSlot : public Component {
public:
    Ref<Image> img_bg, img_icon;
    Ref<Label> txt_number, txt_count;
    Ref<Image> img_gmpd_useIcon, img_gmpd_arrowLeft, img_gmpd_arrowRight;
    Color color_empty{1, 1, 1, 0.1f}, color_notEmpty{1, 1, 1, 0.5f};
    Color colorIcon_selected{1, 1, 1, 1}, colorIcon_notSelected{0.65f, 0.65f, 0.65f, 1};
    Vec2 vectorSize_def{75, 75}, vectorSize_selectedSlot{85, 85}, vectorSize_notSelectedSlot{50, 50};

    void UpdateSlot(Shared<SO_ItemUsable> item, int slotIndex, int playerID);
    void UpdateGamepadUI_IconColor(bool gamepadMod, bool selectedSlot);
    // The use glyph stands beside the arrows: a single slot shows neither. ownPad: the row's player has a pad of
    // their own, as the second always has, whatever drives the game.
    void UpdateGamepadUI(bool arrowLeft, bool arrowRight, bool ownPad);
    void Btn_UseSlot();

private:
    int playerID_ = 0;
    int index_ = 0;
};

class PlayerQuickSlotsUI : public Component {
public:
    std::vector<Ref<PlayerQuickSlot>> quickSlots;

    // Without a hero only the number of slots is set, from the base's building.
    void UpdateSlots(Ref<Character> character, int curUsableIndex);
};

}  // namespace gloam
