/*
 * Registers the item's fields for reflection and sets its sale terms: half share, full-price level
 * 1.
 */
#include "game/items/so_item_trash.h"

#include "game/items/item_effect.h"
#include "platform/audio/audio_clip.h"

namespace gloam {

REFLECT(SO_ItemTrash, SO_Item) {
    FIELDS(Artifact, Quality, ArtEffects, GemEffects, sfx_equip, sfx_unequip);
}

SO_Item::SaleTerms SO_ItemTrash::Sale() const {
    return {.share = 0.5f, .fullPriceLevel = 1};
}

}  // namespace gloam
