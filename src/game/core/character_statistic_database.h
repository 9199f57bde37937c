// The counters that each hero class keeps, for all time and for the current run. They live in the store; as an asset
// this class only lists which child statistics are shown under which main one, and in what order.
#pragma once

#include "game/actors/character_classes.h"
#include "game/core/serialized_dictionary.h"
#include "platform/scene/scene.h"

namespace gloam {

// The names of both enumerations are part of stored keys, misspellings included.
// clang-format off
enum class StatisticTypes {
    timeInGame = 0, allRaids = 10, killedCreatures = 20, floorsCleared = 30, reputation = 40, skillPoints = 50,
    coins = 60, gems = 70, quests = 80, itemsSell = 90, heroesDied = 100, foundedSecrets = 110, craftingItems = 120,
    creaturesSummoned = 130, killedNPCs = 140, maxFloor = 150, maxScore = 190,
};

enum class StatisticTypesChilds {
    _none = 0,
    allRaids_withoutDeath = 11, allRaids_asRaid,
    killed_normal = 21, killed_upper, killed_elite, killed_champions, killed_bosses,
    floors_ambushes = 31, floors_camps, floors_treasutres, floors_sublocations,
    quests_killMonsters = 81, quests_killMonsterType, quests_goToFloor,
    itemsSell_rare0 = 91, itemsSell_rare1, itemsSell_rare2, itemsSell_rare3, itemsSell_rare4, itemsSell_usable,
    itemsSell_artifacts, itemsSell_crafting,
    heroesDied_monster = 101, heroesDied_bosses, heroesDied_traps, heroesDied_effects, heroesDied_leaved,
    secrets_chests = 111, secrets_altars, secrets_monsters,
    crafting_rare1 = 121, crafting_rare2, crafting_rare3, crafting_rare4, crafting_potions, crafting_unique,
    crafting_ingots, crafting_gems, crafting_removedEffects,
    summon_skill = 131, summon_items, summon_altarts,
    npcs_traderAttack = 141,
    maxFloor_Tower = 151, maxFloor_Catacombs, maxFloor_Crypt, maxFloor_Prison, maxFloor_Garden, maxFloor_TombHill,
    maxFloor_Borderlands, maxFloor_Grotto,
    maxScore_Tower = 191, maxScore_Catacombs, maxScore_Crypt, maxScore_Prison, maxScore_Garden, maxScore_TombHill,
    maxScore_Borderlands, maxScore_Grotto,
};
// clang-format on

// A statistic of either enumeration.
struct Statistic {
    Statistic(StatisticTypes type);
    Statistic(StatisticTypesChilds type);

    std::string name;
    bool isRecord;  // A best value rather than a count.
};

struct CharStatsData {
    std::vector<StatisticTypesChilds> childsData;
};
using CharStatsDataDictionary = SerializedDictionary<StatisticTypes, CharStatsData>;

class CharacterStatisticDatabase : public Asset {
public:
    using StatisticTypes = gloam::StatisticTypes;
    using StatisticTypesChilds = gloam::StatisticTypesChilds;

    CharStatsDataDictionary statsData;

    const CharStatsDataDictionary& Data() const { return statsData; }

    // Where no class is given, the one being played is meant.
    static CharacterClasses CurrentClass();
    static int GetValue_Main(const Statistic& type, CharacterClasses hero = CurrentClass());
    static int GetValue_CurrentRaid(const Statistic& type, CharacterClasses hero = CurrentClass());
    // The sum of all classes' all-time counts, or the best of their records.
    static int GetValue_AllClasses(const Statistic& type);

    // With `onlyLarger` a value is never lowered.
    static void UpdateValue_Main(const Statistic& type, CharacterClasses hero, int newValue, bool onlyLarger);
    static void UpdateValue_Main(const Statistic& type, int newValue, bool onlyLarger);
    static void UpdateValue_CurrentRaid(const Statistic& type, CharacterClasses hero, int newValue, bool onlyLarger);
    static void UpdateValue_CurrentRaid(const Statistic& type, int newValue, bool onlyLarger);
    static void UpdateValue_All(const Statistic& type, int newValue, bool onlyLarger);

    static void AddValue_Main(const Statistic& type, int amount);
    static void AddValue_CurrentRaid(const Statistic& type, int amount, bool onlyLarger);
    static void AddValue_All(const Statistic& type, int amount, bool onlyLarger = false);
    static void AddValue_All_Simple(const Statistic& type, bool onlyLarger = false);

    static void RemoveCurrentRaidData();
};

}  // namespace gloam
