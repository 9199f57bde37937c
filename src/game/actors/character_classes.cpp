/*
 * Lists the enumerators of the three hero enumerations for the reflection macro, in the header's
 * order.
 */
#include "game/actors/character_classes.h"

#include "platform/reflect/enumeration.h"

namespace gloam {

REFLECT_ENUM(CharacterClasses, WARRIOR, ARCHER, WIZARD, HUNTER, BERSERKER, NECROM);
REFLECT_ENUM(CharacterStats, _null, STR, AGL, END, INT);
REFLECT_ENUM(InventorySize, small, middle, large, veryLarge, giant);

}  // namespace gloam
