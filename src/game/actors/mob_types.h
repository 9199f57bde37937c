// Rank, nature and variant of a monster. The numbers are stored and sent; the names are part of text terms.
#pragma once

namespace gloam {

enum class MobPriority { normal, upper, elite, hero, miniBoss, boss };

enum class MobClassess { animal, undead, humanoid, mutant, elemental, demon, OTHER, mechanism };

enum class MobUppers {
    normal,
    ghostly,
    big,
    poison_1,
    poison_2,
    mad,
    vampire,
    strong,
    demonic,
    ancient,
    cursed,
    undead,
    explosion,
    small,
    _endValue,
    HERO_CAPTAIN = 64
};

}  // namespace gloam
