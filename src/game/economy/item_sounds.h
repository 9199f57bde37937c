// The sounds of an item that changes hands on one of the economy's screens. An item without one stays silent.
#pragma once

#include "game/items/so_item_equip.h"
#include "game/ui/menu_tools.h"

namespace gloam {

inline void PlayPutOnSound(const Shared<SO_Item>& item) {
    const auto gear = item.As<SO_ItemEquip>();
    menu::Play(gear && gear->sfx_equip ? gear->sfx_equip : item->sfx_get);
}

inline void PlayTakeOffSound(const Shared<SO_Item>& item) {
    const auto gear = item.As<SO_ItemEquip>();
    gear && gear->sfx_unequip ? menu::Play(gear->sfx_unequip) : menu::Play(item->sfx_drop);
}

inline void PlayPickUpSound(const Shared<SO_Item>& item) {
    const auto gear = item.As<SO_ItemEquip>();
    menu::Play(gear && !item->sfx_get ? gear->sfx_equip : item->sfx_get);
}

}  // namespace gloam
