#include "game/world_objects/door.h"

namespace gloam {

REFLECT(Door, Component) {}

}  // namespace gloam
