#include "game/world_objects/destroyable_wall.h"

namespace gloam {

REFLECT(DestroyableWall, Component) {}

}  // namespace gloam
