#include "game/world_objects/de_buff_zone.h"

namespace gloam {

REFLECT(DeBuffZone, Component) {
    FIELDS(effect);
}

}  // namespace gloam
