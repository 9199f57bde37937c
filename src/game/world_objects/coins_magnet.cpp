/*
 * Moves gold drops inside the trigger towards the magnet's own position and leaves other drops
 * alone.
 */
#include "game/world_objects/coins_magnet.h"

#include "game/items/item_drop.h"
#include "platform/physics/collider.h"

namespace gloam {

REFLECT(CoinsMagnet, Component) {}

void CoinsMagnet::OnTriggerStay(Ref<Collider> other) {
    const Ref<SceneObject> object = other->Owner();
    Log::Info("coll : {0}", object->Name());
    const Ref<ItemDrop> drop = object->GetComponent<ItemDrop>();
    if (!drop || drop->effect != DropEffect::ADD_GOLD) return;
    Log::Info("coll [{0}] try move...", object->Name());
    // MoveTowards stops at the centre instead of overshooting it.
    object->SetPosition2D(MoveTowards(object->Position2D(), Position2D(), Time::Delta()));
}

}  // namespace gloam
