/*
 * Exposes the spot's chance to reflection and adds no behaviour.
 */
#include "game/world_objects/mob_floor_point.h"

namespace gloam {

REFLECT(MobFloorPoint, Component) {
    FIELDS(chance);
}

}  // namespace gloam
