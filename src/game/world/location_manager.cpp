/*
 * Registers LocationManager without fields, as a base for the scripts of single locations.
 */
#include "game/world/location_manager.h"

namespace gloam {

REFLECT(LocationManager, Component) {}

}  // namespace gloam
