// The small enumerations that describe a hero. Their numbers are stored and sent, and the class names are part of
// stored keys.
#pragma once

namespace gloam {

enum class CharacterClasses { WARRIOR, ARCHER, WIZARD, HUNTER, BERSERKER, NECROM };
inline constexpr int kCharacterClassCount = 6;

enum class CharacterStats { _null, STR, AGL, END, INT };

// The number is the count of places in the bag.
enum class InventorySize { small = 15, middle = 20, large = 25, veryLarge = 30, giant = 35 };

}  // namespace gloam
