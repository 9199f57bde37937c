/*
 * Registers the names of the stain kinds with reflection.
 */
#include "game/ui/blood_type.h"

#include "platform/reflect/enumeration.h"

namespace gloam {

REFLECT_ENUM(BloodType, _none, normal, poison, plasma);

}  // namespace gloam
