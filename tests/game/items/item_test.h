// A hero in the test arena, with short ways to make items and lay them down.
#pragma once

#include "game/items/inventory_manager.h"
#include "game/items/item_drop.h"
#include "game/items/item_kinds.h"
#include "game/player/control_test.h"
#include "platform/physics/collider.h"

namespace gloam {

// Turns content names into items for the fixture's hero and reads a bag back as text. Item copies
// what it loads, so a test can change quality or count without altering the shared content. Give
// and Touch act on the hero, so the fixture has to have set one up first.
class ItemTest : public ControlTest {
public:
    static Shared<SO_Item> Item(std::string_view name, Qualities quality = Qualities::COMMON1) {
        Shared<SO_Item> item = Content::Load<SO_Item>(name)->Copy();
        if (const auto gear = item.As<SO_ItemEquip>()) gear->ChangeQuality(quality, true, true);
        return item;
    }
    void Give(std::string_view name, int units = 1) const {
        for (int unit = 0; unit < units; ++unit) hero->AddItem(Item(name));
    }
    static Ref<ItemDrop> Lay(Ref<SceneObject> pickup, Vec2 position) {
        pickup->SetPosition(position);
        pickup->GetComponent<ItemDrop>()->Init(0);
        return pickup->GetComponent<ItemDrop>();
    }
    void Touch(ItemDrop& drop) const {
        drop.canGet = true;
        // The handler is called directly with the hero's collider, so no physics step has to bring
        // the two together.
        drop.OnTriggerEnter2D_Function(hero->GetComponent<Collider>());
    }

    static InventoryManager& Bag() { return *Game().Inventory; }
    static int Money() { return Game().curMoney + Game().moneyMod; }
    // A stack of 3 potions and then a sword read as "potion*3 sword".
    static std::string Names(const InventoryManager::Items& items) {
        std::string names;
        for (const Shared<SO_Item>& item : items) {
            const auto stack = item.As<SO_ItemUsable>();
            names += (names.empty() ? "" : " ") + item->Name + (stack ? Format("*{0}", stack->count) : "");
        }
        return names;
    }
};

}  // namespace gloam
