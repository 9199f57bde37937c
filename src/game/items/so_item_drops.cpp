#include "game/items/so_item.h"

namespace gloam {

// TODO(items): the loot filter and the pickups.
bool SO_Item::CanGenerateItem() const {
    return false;
}

Ref<SceneObject> SO_Item::CreateDrop(DropEffect) const {
    return {};
}

Ref<SceneObject> SO_Item::CreateDrop(Vec2, bool) const {
    return {};
}

}  // namespace gloam
