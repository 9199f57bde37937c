#include "game/base/mercenary_controller.h"

namespace gloam {

REFLECT(MercenaryController, Component) {}

}  // namespace gloam
