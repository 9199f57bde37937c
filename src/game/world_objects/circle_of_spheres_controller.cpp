#include "game/world_objects/circle_of_spheres_controller.h"

namespace gloam {

REFLECT(CircleOfSpheresController, Component) {}

}  // namespace gloam
