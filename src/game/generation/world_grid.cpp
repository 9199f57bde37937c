#include "game/generation/world_grid.h"

namespace gloam {

REFLECT(WorldGrid, Component) {}

}  // namespace gloam
