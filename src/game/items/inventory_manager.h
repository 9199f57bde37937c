// The inventory screen: a hero's bag and gear, and selling, storing and picking from them.
#pragma once

#include "game/items/item_types.h"
#include "platform/scene/scene.h"

namespace gloam {

class AudioClip;
class Character;
class SO_Item;
class UO_Shop;
class Widget;

class InventoryManager : public Component {
public:
    enum class InventoryStates { def, chest, trade, buyback, crafting };

    Shared<AudioClip> InvOpenSound, InvCloseSound, SelectItemSound;
    Color colorArtifacts, colorUsables, colorPassives;
    Ref<Widget> invSizeRect;
    InventoryStates CurrentState = InventoryStates::def;
    bool sell = false;
    bool autoUpdateStats = false;
    Ref<UO_Shop> activeShopObject;
    int selectedIndex = 0;

    // TODO(items): the screen.
    int playerID() const { return 0; }
    bool HasCharacter() const { return false; }
    void SetCharacter(Ref<Character> /*character*/) {}
    void ShowPlayerPreview(Ref<Character> /*character*/) {}
    void DisplayInventory(const std::vector<Shared<SO_Item>>& /*itemsList*/, Shared<SO_Item> /*curItem*/) {}
    void UpdateStats() {}
    void UpdateSort() {}
    void UpdateInventorySlots() {}
    void EquipItem(Shared<SO_Item> /*item*/) {}
    void UnequipItem(EquipmentSlots /*slot*/) {}
    void DropFunction(Ref<SceneObject> /*dropObject*/, float /*dropDistanceModifier*/) {}
};

}  // namespace gloam
