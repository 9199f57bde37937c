#include "game/world_objects/uo_stairs.h"

namespace gloam {

REFLECT(UO_Stairs, Component) {}

}  // namespace gloam
