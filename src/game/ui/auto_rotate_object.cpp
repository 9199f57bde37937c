/*
 * Registers the speed for reflection; the turning itself is in the header.
 */
#include "game/ui/auto_rotate_object.h"

namespace gloam {

REFLECT(AutoRotateObject, Component) {
    FIELDS(speed);
}

}  // namespace gloam
