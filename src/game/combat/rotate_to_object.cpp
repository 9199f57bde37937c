#include "game/combat/rotate_to_object.h"

namespace gloam {

REFLECT(RotateToObject, Component) {}

}  // namespace gloam
