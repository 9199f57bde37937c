#include "game/items/inventory_manager.h"

#include "platform/audio/audio_clip.h"
#include "platform/widgets/widget.h"

namespace gloam {

REFLECT(InventoryManager, Component) {
    FIELDS(InvOpenSound, InvCloseSound, SelectItemSound, colorArtifacts, colorUsables, colorPassives, invSizeRect);
}

}  // namespace gloam
