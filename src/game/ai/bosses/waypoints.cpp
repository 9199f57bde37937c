/*
 * Hands a roamer one of the node's neighbours, or null at a dead end.
 */
#include "game/ai/bosses/waypoints.h"

#include "game/world_objects/object_helpers.h"

namespace gloam {

REFLECT(Waypoints, Component) {
    FIELDS(neighbours);
}

Ref<Waypoints> Waypoints::GetNextWaypoint() const {
    return neighbours.empty() ? nullptr : PickOne(neighbours);
}

}  // namespace gloam
