/*
 * Uncovers a hidden zone once through the current generator, and marks the object's SavingObject
 * as inactive.
 */
#include "game/world_objects/hidden_zone_trigger.h"

#include "game/generation/generation.h"
#include "game/saving/saving_object.h"
#include "game/world_objects/object_helpers.h"
#include "platform/physics/collider.h"
#include "platform/render/sprite_renderer.h"
#include "platform/replication/network.h"

namespace gloam {

REFLECT(HiddenZoneTrigger, Component) {
    FIELDS(hideZoneSprites);
}

void HiddenZoneTrigger::OnTriggerEnter(Ref<Collider> other) {
    // The connection is tested before the exchange, so an entry made offline does not use up the
    // trigger.
    if (!Network::IsConnected() || std::exchange(wasShowed_, true)) return;
    if (IsHero(other) && CurrentGenerator()) CurrentGenerator()->ShowSecretRoom(hideZoneSprites, false);
    if (const Ref<SavingObject> marker = GetComponent<SavingObject>()) marker->active = false;
}

}  // namespace gloam
