#include "game/world_objects/container.h"

namespace gloam {

REFLECT(Container, Component) {}

}  // namespace gloam
