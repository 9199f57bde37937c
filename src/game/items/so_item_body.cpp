/*
 * Registers the fields that body armour adds to plating.
 */
#include "game/items/so_item_body.h"

#include "platform/render/sprite.h"

namespace gloam {

REFLECT(SO_ItemBody, SO_ItemPlating) {
    FIELDS(EquipUpperR, EquipUpperL, Speed);
}

}  // namespace gloam
