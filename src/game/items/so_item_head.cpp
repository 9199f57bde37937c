/*
 * Registers the two view fields that helmets add to plating.
 */
#include "game/items/so_item_head.h"

namespace gloam {

REFLECT(SO_ItemHead, SO_ItemPlating) {
    FIELDS(FOW_main, FOW_mod);
}

}  // namespace gloam
