/*
 * Registers BodyPartGetDamage as a Component and lists no fields for it.
 */
#include "game/ai/body_part_get_damage.h"

namespace gloam {

REFLECT(BodyPartGetDamage, Component) {}

}  // namespace gloam
