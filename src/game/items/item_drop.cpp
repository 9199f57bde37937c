#include "game/items/item_drop.h"

#include "game/items/so_item.h"

namespace gloam {

REFLECT_ENUM(DropEffect, NONE, ADD_HP, ADD_ST, ADD_GOLD, ITEM_EQUIP, ITEM_USABLE, ITEM_TRASH, EXPLOSION, EVENT,
             ADD_CRYSTALL, ADD_XP, ADD_TOWER_MOD);
REFLECT(ItemDrop, Component) {
    FIELDS(effect, item, Value, PricePerUnit);
}

}  // namespace gloam
