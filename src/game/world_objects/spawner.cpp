#include "game/world_objects/spawner.h"

namespace gloam {

REFLECT(Spawner, Component) {}

}  // namespace gloam
