/*
 * Keeps each hero class's counters as integers in FileBasedPrefs, under keys made of period, class
 * and statistic name. The all-time and current-run values are separate keys; UpdateValue_All and
 * AddValue_All write to both, and nothing derives one from the other. No value is cached here, so
 * each read and write goes to the store. A Statistic lends its name to the key and tells whether
 * values of several classes are added up or compared.
 */
#include "game/core/character_statistic_database.h"

#include "game/core/file_based_prefs.h"

namespace gloam {
namespace {

// Both prefixes are part of stored keys; with another spelling, values saved earlier would no
// longer be found.
constexpr std::string_view kAllTime = "statsMain_char";
constexpr std::string_view kCurrentRun = "statsCur_char";

// The class stands between the prefix and the name, so coins for all time is "statsMain_char", the
// class, then "_coins". The way Format writes the class is thereby part of the key too.
std::string KeyOf(std::string_view period, CharacterClasses hero, const Statistic& type) {
    return Format("{0}{1}_{2}", period, hero, type.name);
}

// With onlyLarger, an equal or smaller value is not written: over a stored 12, a 9 changes nothing
// and a 15 is stored.
void Update(const std::string& key, int newValue, bool onlyLarger) {
    if (!onlyLarger || newValue > FileBasedPrefs::GetInt(key)) FileBasedPrefs::SetInt(key, newValue);
}

template <class Types>
void ResetRunValues() {
    // Passes false because a zero would otherwise never replace a larger value.
    for (const Types type : EnumValues<Types>()) CharacterStatisticDatabase::UpdateValue_CurrentRaid(type, 0, false);
}

}  // namespace

REFLECT_ENUM(StatisticTypes, timeInGame, allRaids, killedCreatures, floorsCleared, reputation, skillPoints, coins, gems,
             quests, itemsSell, heroesDied, foundedSecrets, craftingItems, creaturesSummoned, killedNPCs, maxFloor,
             maxScore);
REFLECT_ENUM(StatisticTypesChilds, _none, allRaids_withoutDeath, allRaids_asRaid, killed_normal, killed_upper,
             killed_elite, killed_champions, killed_bosses, floors_ambushes, floors_camps, floors_treasutres,
             floors_sublocations, quests_killMonsters, quests_killMonsterType, quests_goToFloor, itemsSell_rare0,
             itemsSell_rare1, itemsSell_rare2, itemsSell_rare3, itemsSell_rare4, itemsSell_usable, itemsSell_artifacts,
             itemsSell_crafting, heroesDied_monster, heroesDied_bosses, heroesDied_traps, heroesDied_effects,
             heroesDied_leaved, secrets_chests, secrets_altars, secrets_monsters, crafting_rare1, crafting_rare2,
             crafting_rare3, crafting_rare4, crafting_potions, crafting_unique, crafting_ingots, crafting_gems,
             crafting_removedEffects, summon_skill, summon_items, summon_altarts, npcs_traderAttack, maxFloor_Tower,
             maxFloor_Catacombs, maxFloor_Crypt, maxFloor_Prison, maxFloor_Garden, maxFloor_TombHill,
             maxFloor_Borderlands, maxFloor_Grotto, maxScore_Tower, maxScore_Catacombs, maxScore_Crypt, maxScore_Prison,
             maxScore_Garden, maxScore_TombHill, maxScore_Borderlands, maxScore_Grotto);

REFLECT(CharStatsData) {
    FIELDS(childsData);
}

REFLECT(CharacterStatisticDatabase, Asset) {
    FIELDS(statsData);
}

// Works by number: maxFloor (150) and maxScore (190) are the highest values. A new count must
// therefore be numbered below 150, or it will be treated as a record.
Statistic::Statistic(StatisticTypes type) : name(EnumName(type)), isRecord(type >= StatisticTypes::maxFloor) {}

// The same rule for children, whose records start at 151 and whose counts end at 141.
Statistic::Statistic(StatisticTypesChilds type)
    : name(EnumName(type)), isRecord(type >= StatisticTypesChilds::maxFloor_Tower) {}

CharacterClasses CharacterStatisticDatabase::CurrentClass() {
    return static_cast<CharacterClasses>(FileBasedPrefs::GetInt("curChar"));
}

int CharacterStatisticDatabase::GetValue_Main(const Statistic& type, CharacterClasses hero) {
    return FileBasedPrefs::GetInt(KeyOf(kAllTime, hero, type));
}

int CharacterStatisticDatabase::GetValue_CurrentRaid(const Statistic& type, CharacterClasses hero) {
    return FileBasedPrefs::GetInt(KeyOf(kCurrentRun, hero, type));
}

// Values of 3, 7 and 5 in three classes give 15 for a count but 7 for a record. As the total
// starts from 0, a record never comes out below that.
int CharacterStatisticDatabase::GetValue_AllClasses(const Statistic& type) {
    std::int64_t total = 0;
    for (int hero = 0; hero < kCharacterClassCount; ++hero) {
        const std::int64_t value = GetValue_Main(type, static_cast<CharacterClasses>(hero));
        total = type.isRecord ? std::max(total, value) : total + value;
    }
    // The sum is made in 64 bits and then capped: two classes with 2,000,000,000 each give
    // 2,147,483,647 instead of overflowing.
    return static_cast<int>(std::min<std::int64_t>(total, std::numeric_limits<int>::max()));
}

void CharacterStatisticDatabase::UpdateValue_Main(const Statistic& type, CharacterClasses hero, int newValue,
                                                  bool onlyLarger) {
    Update(KeyOf(kAllTime, hero, type), newValue, onlyLarger);
}

void CharacterStatisticDatabase::UpdateValue_Main(const Statistic& type, int newValue, bool onlyLarger) {
    UpdateValue_Main(type, CurrentClass(), newValue, onlyLarger);
}

void CharacterStatisticDatabase::UpdateValue_CurrentRaid(const Statistic& type, CharacterClasses hero, int newValue,
                                                         bool onlyLarger) {
    Update(KeyOf(kCurrentRun, hero, type), newValue, onlyLarger);
}

void CharacterStatisticDatabase::UpdateValue_CurrentRaid(const Statistic& type, int newValue, bool onlyLarger) {
    UpdateValue_CurrentRaid(type, CurrentClass(), newValue, onlyLarger);
}

// Each period is compared with its own stored value. With 20 for all time and 5 for the run, a new
// 8 under onlyLarger raises the run to 8 and leaves the 20.
void CharacterStatisticDatabase::UpdateValue_All(const Statistic& type, int newValue, bool onlyLarger) {
    UpdateValue_Main(type, newValue, onlyLarger);
    UpdateValue_CurrentRaid(type, newValue, onlyLarger);
}

void CharacterStatisticDatabase::AddValue_Main(const Statistic& type, int amount) {
    FileBasedPrefs::AddInt(KeyOf(kAllTime, CurrentClass(), type), amount);
}

// Here onlyLarger looks at the sign of the amount, not at the stored value: zero and negative
// amounts are skipped.
void CharacterStatisticDatabase::AddValue_CurrentRaid(const Statistic& type, int amount, bool onlyLarger) {
    if (!onlyLarger || amount > 0) FileBasedPrefs::AddInt(KeyOf(kCurrentRun, CurrentClass(), type), amount);
}

void CharacterStatisticDatabase::AddValue_All(const Statistic& type, int amount, bool onlyLarger) {
    // AddValue_Main has no such condition of its own, so it is checked here to keep both periods
    // in step.
    if (onlyLarger && amount <= 0) return;
    AddValue_Main(type, amount);
    AddValue_CurrentRaid(type, amount, onlyLarger);
}

void CharacterStatisticDatabase::AddValue_All_Simple(const Statistic& type, bool onlyLarger) {
    AddValue_All(type, 1, onlyLarger);
}

// Goes through both enumerations but only for the class being played; the run values of other
// classes and all all-time values stay.
void CharacterStatisticDatabase::RemoveCurrentRaidData() {
    ResetRunValues<StatisticTypes>();
    ResetRunValues<StatisticTypesChilds>();
}

}  // namespace gloam
