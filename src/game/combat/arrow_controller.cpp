#include "game/combat/arrow_controller.h"

namespace gloam {

REFLECT(ArrowController, Component) {}

}  // namespace gloam
