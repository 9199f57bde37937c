/*
 * Turns kills, finished runs and the game's exit into analytics events and stored counters.
 * OnKillingMob records the kill for the bestiary first, then checks whether the monster's count
 * has just reached a rank, and last adds to the statistics. OnGameOver and SendOnApplicationQuit
 * each send one event and keep running totals in the prefs.
 */
#include "game/saving/analytics_manager.h"

#include "game/actors/mob.h"
#include "game/core/character_statistic_database.h"
#include "game/core/file_based_prefs.h"
#include "game/core/game_manager.h"
#include "game/world/bestiary_records.h"
#include "platform/services/analytics.h"

namespace gloam {
namespace {

using Prefs = FileBasedPrefs;

// The kills at which a bestiary entry reaches each rank.
constexpr std::array kRankKills{1, 50, 200, 350, 500};
constexpr std::array kRankNames{"I", "II", "III", "IV", "V"};

// By MobPriority.
constexpr std::array kKillStatistics{StatisticTypesChilds::killed_normal, StatisticTypesChilds::killed_upper,
                                     StatisticTypesChilds::killed_elite,  StatisticTypesChilds::killed_champions,
                                     StatisticTypesChilds::killed_bosses, StatisticTypesChilds::killed_bosses};

// The count must equal a threshold, so a rank is told at one kill only: 50 gives index 1 and "II",
// while 49 or 51 gives a negative index and no message. Monsters above elite or without locations
// are passed over, as is every monster while the library is below the level for the list.
void AnnounceNewRank(const Mob& monster, int kills) {
    const int rank = IndexOf(kRankKills, kills);
    const bool isListed = monster.mobPriority <= MobPriority::elite && !monster.locations.empty();
    if (rank < 0 || !isListed || bestiary::LibraryLevel() < bestiary::kLibraryForList) return;
    GameManager::Instance->ShowPenMessage(GameManager::PenMessages::bestiary,
                                          Format("{0} - {1}", monster.creatureLocalizedName.Text(), kRankNames[rank]));
}

}  // namespace

REFLECT(AnalyticsManager, Component) {}

void AnalyticsManager::SendOnApplicationQuit() {
    // Raised before it is read back, so the number sent counts the session that is ending.
    Prefs::AddInt("SessionNumber", 1);
    Analytics::Send("OnApplicationQuit", {{"SessionTime", Node::Number(Time::Now())},
                                          {"SessionNumber", Node::Number(Prefs::GetInt("SessionNumber"))}});
}

void AnalyticsManager::OnGameOver(const std::string& character, int floors, int /*clears*/,
                                  const std::string& locationName, int lvls, int gold, int gems) const {
    const int seconds = TruncateToInt(timer);
    Analytics::Send("gameOver", {{"charaterClass", Node::Text(character)},
                                 {"floors", Node::Number(floors)},
                                 {"time", Node::Number(seconds)},
                                 {"location", Node::Text(locationName)},
                                 {"lvls", Node::Number(lvls)},
                                 {"gold", Node::Number(gold)},
                                 {"gems", Node::Number(gems)}});
    // The entry under the location's name is overwritten by each run there, while the total below
    // grows. Both take whole seconds, so 75.9 counts as 75.
    Prefs::SetInt(locationName, seconds);
    Prefs::AddInt("FullTimeInDungeon", seconds);
}

void AnalyticsManager::OnKillingMob(Ref<Creature> creature) {
    const Ref<Mob> monster = creature.As<Mob>();
    if (!monster || monster->faction == c::Factions::Human) return;
    // Has to come before Score is read, so that the rank is judged with this kill included.
    bestiary::RecordKill(*monster);
    AnnounceNewRank(*monster, monster->Score());

    CharacterStatisticDatabase::AddValue_All_Simple(StatisticTypes::killedCreatures);
    // The last two priorities both count as bosses. A priority beyond the table makes `at` throw
    // instead of reading past its end.
    CharacterStatisticDatabase::AddValue_All_Simple(kKillStatistics.at(static_cast<size_t>(monster->mobPriority)));
}

}  // namespace gloam
