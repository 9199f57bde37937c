/*
 * Registers the location and both floor limits of LocationData for reflection.
 */
#include "game/world/location_data.h"

#include "platform/reflect/reflect.h"

namespace gloam {

REFLECT(LocationData) {
    FIELDS(location, minFloor, maxFloor);
}

}  // namespace gloam
