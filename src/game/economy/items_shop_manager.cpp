#include "game/economy/items_shop_manager.h"

#include "platform/audio/audio_clip.h"

namespace gloam {

REFLECT(ItemsShopManager, Component) {
    FIELDS(sfx_changeTabMain);
}

}  // namespace gloam
