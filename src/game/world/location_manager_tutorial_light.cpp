/*
 * Registers the tutorial's script on top of LocationManager, without fields.
 */
#include "game/world/location_manager_tutorial_light.h"

namespace gloam {

REFLECT(LocationManager_TutorialLight, LocationManager) {}

}  // namespace gloam
