#include "game/world_objects/uo_door.h"

namespace gloam {

REFLECT(UO_Door, Component) {
    FIELDS(needKey);
}

}  // namespace gloam
