/*
 * Registers the names of the surface flags with the reflection system.
 */
#include "game/world_objects/floor_surface_types.h"

#include "platform/reflect/enumeration.h"

namespace gloam {

REFLECT_ENUM(FloorSurfaceTypes, Ground, SpiderWeb, Water, Snow, Ice, Ivy, Bones);

}  // namespace gloam
