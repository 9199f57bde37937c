#include "game/world_objects/hidden_object_alt_sprite.h"

namespace gloam {

REFLECT(HiddenObjectAltSprite, Component) {}

}  // namespace gloam
