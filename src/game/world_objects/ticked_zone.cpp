/*
 * Creatures that the subclass serves join the targets on entry and go on exit. The first entry
 * also registers the zone with the GameManager, where it stays, even when empty, until it is
 * disabled.
 */
#include "game/world_objects/ticked_zone.h"

#include "game/actors/creature.h"
#include "game/core/game_manager.h"
#include "game/world_objects/object_helpers.h"
#include "platform/physics/collider.h"

namespace gloam {

REFLECT(TickedZone, Component) {
    FIELDS(_maxDistanceSqrt);
}

void TickedZone::OnTriggerEnter(Ref<Collider> other) {
    const Ref<Creature> creature = CreatureOf(other);
    if (!creature || !Serves(other) || !IsActiveAndEnabled() || !GameManager::Instance) return;
    // Duplicates are kept: a creature that enters with two served colliders is listed twice.
    targets.push_back(creature);
    if (!std::exchange(wasRegistered_, true)) GameManager::Instance->FixedUpdateList().push_back(this);
}

void TickedZone::OnTriggerExit(Ref<Collider> other) {
    if (const Ref<Creature> creature = CreatureOf(other)) RemoveFirst(targets, creature);
}

void TickedZone::OnDisable() {
    if (GameManager::Instance) std::erase(GameManager::Instance->FixedUpdateList(), this);
    wasRegistered_ = false;
    targets.clear();
}

bool TickedZone::IsInRange(const Creature& creature) const {
    // The limit is a squared distance: the default of 10 means about 3.16 units.
    return SqrDistance(creature.Position(), Position()) < _maxDistanceSqrt;
}

}  // namespace gloam
