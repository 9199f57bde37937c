// One cell of the chest screen: locked, empty, or holding one item or stack.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class Button;
class Image;
class Label;
class SO_Item;
class Sprite;

class ChestItemSlot : public Component {
public:
    Shared<SO_Item> item;
    bool locked = false;
    Ref<Image> ItemIcon, ItemBG;
    Ref<Label> CountBG, caption;
    Ref<Button> GetItemButton;
    Ref<SceneObject> effectsList;  // Its children are the pips, each an image.
    Shared<Sprite> LockSprite, EmptyEffectSprite;
    Color ColorGet, ColorEmpty;
    int index = 0;

    // These two only show; the store is written by SaveItem alone.
    void Initialize(Shared<SO_Item> held, int cell);
    void InitializeLocked(bool buyText);

    // No item empties the cell.
    static void SaveItem(const Shared<SO_Item>& stored, int cell, const std::string& chestCustomID);
    // A text that cannot be read gives no item, and stays in the store.
    static Shared<SO_Item> LoadItem(int cell, const std::string& chestCustomID);
    // Before a cell that only looks empty is written over.
    static void SetUnreadTextAside(int cell, const std::string& chestCustomID);

    void Btn_PutOrGetItem() const;

private:
    void ShowCaption(const char* term, Color color) const;
    void DrawPips() const;
};

}  // namespace gloam
