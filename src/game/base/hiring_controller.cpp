#include "game/base/hiring_controller.h"

namespace gloam {

REFLECT(HiringController, Component) {}

}  // namespace gloam
