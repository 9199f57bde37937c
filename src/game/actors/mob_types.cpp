/*
 * Gives the three monster enums their reflected names, spelled like the enumerators in mob_types.h
 * because text terms are built from them.
 */
#include "game/actors/mob_types.h"

#include "platform/reflect/enumeration.h"

namespace gloam {

REFLECT_ENUM(MobPriority, normal, upper, elite, hero, miniBoss, boss);
REFLECT_ENUM(MobClassess, animal, undead, humanoid, mutant, elemental, demon, OTHER, mechanism);
REFLECT_ENUM(MobUppers, normal, ghostly, big, poison_1, poison_2, mad, vampire, strong, demonic, ancient, cursed,
             undead, explosion, small, _endValue, HERO_CAPTAIN);

}  // namespace gloam
