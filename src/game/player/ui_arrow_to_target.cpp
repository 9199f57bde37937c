#include "game/player/ui_arrow_to_target.h"

namespace gloam {

REFLECT(UIArrowToTarget, Component) {}

}  // namespace gloam
