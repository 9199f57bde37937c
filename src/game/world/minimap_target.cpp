#include "game/world/minimap_target.h"

namespace gloam {

REFLECT(MinimapTarget, Component) {
    FIELDS(customColor);
}

}  // namespace gloam
