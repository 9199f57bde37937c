#include "game/world/minimap_fow_controller.h"

namespace gloam {

REFLECT(MinimapFowController, Component) {}

}  // namespace gloam
