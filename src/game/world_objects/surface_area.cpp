/*
 * Subclasses apply their effect on entry and remember Human creatures here; leaving the area or
 * destroying it leads through DisableEffects to the subclass's Undo.
 */
#include "game/world_objects/surface_area.h"

#include <ranges>

#include "game/actors/creature.h"
#include "game/core/c.h"
#include "game/world_objects/object_helpers.h"
#include "platform/physics/collider.h"

namespace gloam {

REFLECT(SurfaceArea, Component) {}

void SurfaceArea::RememberIfFriendly(Ref<Collider> collider) {
    const Ref<Creature> creature = CreatureOf(collider);
    if (creature && creature->faction == c::Factions::Human) collsInMe.push_back(collider);
}

void SurfaceArea::DisableEffects(Ref<Collider> collider) {
    if (!collider || !IsShown(collider->Owner())) return;
    RemoveFirst(collsInMe, collider);
    // Runs for colliders that were never remembered too, since monsters need the undoing when they
    // leave.
    Undo(collider);
}

void SurfaceArea::OnDestroy() {
    // DisableEffects removes entries from collsInMe, so the loop needs a copy.
    const std::vector<Ref<Collider>> inside = collsInMe;
    for (const Ref<Collider>& collider : inside | std::views::reverse) DisableEffects(collider);
}

}  // namespace gloam
