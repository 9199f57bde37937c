#include "game/world_objects/arrow_for_trap.h"

namespace gloam {

REFLECT(ArrowForTrap, Component) {}

}  // namespace gloam
