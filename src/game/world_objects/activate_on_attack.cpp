#include "game/world_objects/activate_on_attack.h"

namespace gloam {

REFLECT(ActivateOnAttack, Component) {}

}  // namespace gloam
