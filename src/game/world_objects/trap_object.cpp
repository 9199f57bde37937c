#include "game/world_objects/trap_object.h"

namespace gloam {

REFLECT(TrapObject, Component) {
    FIELDS(TrapID);
}

}  // namespace gloam
