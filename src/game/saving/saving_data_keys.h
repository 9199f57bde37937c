// Which store key belongs to which field of the save document: the tables that export and import share.
#pragma once

#include "game/actors/character_classes.h"
#include "game/actors/mob_types.h"
#include "game/saving/saving_data.h"

namespace gloam::document {

using Doc = SavingDataClass;

// Matches the six groups of curSkill keys in kCounters, which run from index 0 to 5. A further
// class would need three rows of its own there.
inline constexpr int kClasses = 6;
inline constexpr int kChestCells = 15;
inline constexpr int kDefaultChestSize = 5;
// The number is that of the enumerator `small`, so reordering MobUppers changes this value with
// it.
inline constexpr int kVariants = static_cast<int>(MobUppers::small);
// These words begin the pet keys, before the class's index and an ending from kPetValues. They are
// stored text: rewording one would lose touch with the pets already kept under it.
inline constexpr std::array kPetKinds{"dog", "lynx", "golem"};

// Ties a key, or a piece of one, to a member pointer, so that a single loop can read or write the
// field of whichever document it is given through `doc.*field`. T is the field's type, so fields
// of different types need separate tables.
template <class T>
struct Keyed {
    // A whole key in kCounters, but only the end of one in kAttributes and the start of one in
    // kCarriedHeroes.
    const char* key;
    T Doc::*field;
};

// Both sides are pointers to members, so a row belongs to no instance: whoever walks the table
// supplies the SavingData that holds the names and the document that holds the numbers.
struct KeyList {
    SavingData::Keys SavingData::*names;
    Doc::Numbers Doc::*values;
    const char* prefix = "";
};

// The names in `mobs` serve two rows, and the prefixes keep those apart in the store: a name `rat`
// gives besty_count_rat and besty_max_rat.
inline constexpr KeyList kKeyLists[] = {
    {&SavingData::buildings, &Doc::buildingsLvls},
    {&SavingData::heroes, &Doc::heroSkillsLvls},
    {&SavingData::locations, &Doc::locationsLvls},
    {&SavingData::itemsEquipment, &Doc::itemsEquipmentValues},
    {&SavingData::itemsUsed, &Doc::itemsUsedValues},
    {&SavingData::itemsArtifacts, &Doc::itemsArtifactsValues},
    {&SavingData::score, &Doc::locationsScore},
    {&SavingData::achievements, &Doc::achievements},
    {&SavingData::mobs, &Doc::mobs, "besty_count_"},
    {&SavingData::mobs, &Doc::mobsMax, "besty_max_"},
    {&SavingData::towerModifiers, &Doc::towerModifiers, "towerMods_"},
};

// The digit in a curSkill key is the class's index, in the order warrior, archer, wizard, hunter,
// berserk, necr, and the endings _spd, _str and _spc go with the fields numbered 1, 2 and 3. So
// curSkill3_str belongs to defaultSkill_hunter2.
inline constexpr Keyed<int> kCounters[] = {
    {"money", &Doc::gold},
    {"gems", &Doc::gems},
    {"ads", &Doc::ads},
    {"invite", &Doc::join},
    {"rate", &Doc::rate},
    {"maxRaids", &Doc::maxRaids},
    {"tutorial", &Doc::tutorial},
    {"tutorialCheck", &Doc::chekcTutorial},
    {"curSkill0_spd", &Doc::defaultSkill_warrior1},
    {"curSkill0_str", &Doc::defaultSkill_warrior2},
    {"curSkill0_spc", &Doc::defaultSkill_warrior3},
    {"curSkill1_spd", &Doc::defaultSkill_archer1},
    {"curSkill1_str", &Doc::defaultSkill_archer2},
    {"curSkill1_spc", &Doc::defaultSkill_archer3},
    {"curSkill2_spd", &Doc::defaultSkill_wizard1},
    {"curSkill2_str", &Doc::defaultSkill_wizard2},
    {"curSkill2_spc", &Doc::defaultSkill_wizard3},
    {"curSkill3_spd", &Doc::defaultSkill_hunter1},
    {"curSkill3_str", &Doc::defaultSkill_hunter2},
    {"curSkill3_spc", &Doc::defaultSkill_hunter3},
    {"curSkill4_spd", &Doc::defaultSkill_berserk1},
    {"curSkill4_str", &Doc::defaultSkill_berserk2},
    {"curSkill4_spc", &Doc::defaultSkill_berserk3},
    {"curSkill5_spd", &Doc::defaultSkill_necr1},
    {"curSkill5_str", &Doc::defaultSkill_necr2},
    {"curSkill5_spc", &Doc::defaultSkill_necr3},
};

// After the class's name.
inline constexpr Keyed<Doc::Numbers> kAttributes[] = {{"_endurance", &Doc::attributes_End},
                                                      {"_strength", &Doc::attributes_Str},
                                                      {"_agility", &Doc::attributes_Agl},
                                                      {"_intelegence", &Doc::attributes_Int}};

// Before the class's index.
inline constexpr Keyed<Doc::Texts> kCarriedHeroes[] = {{"NeedLoading_ReturnToTheFortress_", &Doc::characters_progress},
                                                       {"CurInventory_", &Doc::characters_inventory}};

// After the pet's kind and the class's index.
inline constexpr std::pair<const char*, int PetData::*> kPetValues[] = {
    {"", &PetData::opened}, {"_hp", &PetData::hp}, {"_dmg", &PetData::dmg}, {"_def", &PetData::spd}};

struct Chest {
    const char* cellPrefix;
    const char* sizeKey;
    Doc::Texts Doc::*cells;
    int Doc::*size;
};

// The first prefix also begins the other three keys, so a search of the store for keys that start
// with `chest` would catch the second chest and both sizes as well.
inline constexpr Chest kChests[] = {{"chest", "chestSlots", &Doc::chestContent, &Doc::chestSize},
                                    {"chest_Second", "chestSlots_Second", &Doc::chestContent2, &Doc::chestSize2}};

// Unlike the tables of counters, this one holds no literal keys: the first half of a pair leads to
// a text member of SavingData.
inline constexpr std::pair<std::string SavingData::*, std::string Doc::*> kForgeTexts[] = {
    {&SavingData::forgeProgress_stoneEffects, &Doc::forgeProgress_stoneEffects},
    {&SavingData::forgeProgress_knownRecipes, &Doc::forgeProgress_knownRecipes},
    {&SavingData::forgeProgress_knownRecipesDuplicates, &Doc::forgeProgress_knownRecipesDuplicates},
    {&SavingData::forgeProgress_knownRecipesWithSteel, &Doc::forgeProgress_knownRecipesWithSteel},
};

// One number for each class {0} and card of the world map {1}.
struct CardValue {
    // For class 2 and card 3 the first pattern gives CurDeepChar_2_location_3.
    const char* keyPattern;
    Doc::Texts Doc::*texts;
    // With -1 a missing floor stays distinct from a stored 0; in the rows that use 0 the two look
    // alike.
    int absent;
};

inline constexpr CardValue kCardValues[] = {
    {"CurDeepChar_{0}_location_{1}", &Doc::characters_currentFloor, -1},
    {"CurClearedChar_{0}_location_{1}", &Doc::characters_clearedFloor, -1},
    {"addClearedFloors_{0}_{1}", &Doc::characters_clearedMod, 0},
    {"CurScoreChar_{0}_location_{1}", &Doc::characters_currentScore, 0},
};

int CardCount();
std::string ClassName(int hero);
// Block `step` of `mobsUppers` holds the variant after `normal` by that many.
std::string VariantPrefix(int step);

}  // namespace gloam::document
