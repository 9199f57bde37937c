/*
 * Turns the state of a run into stored records, leaderboard entries and achievements. A table ties
 * each scored location to its statistics, and RecordsOfRun picks the row that the run competes
 * for, or null when it competes for none. SaveScoreLocal and ReportLeaderboards both go through
 * that choice, so local records and boards agree on the location. SaveLeaderboards stands apart:
 * it keeps its own best score per location name in the prefs.
 */
#include "game/core/game_manager.h"

#include "game/actors/character.h"
#include "game/core/character_statistic_database.h"
#include "game/core/file_based_prefs.h"
#include "game/core/run_keys.h"
#include "game/player/player_controller.h"
#include "game/saving/achievements_manager.h"
#include "game/world/tower_game_mods_manager.h"
#include "game/world/tower_mod.h"

namespace gloam {
namespace {

using Prefs = FileBasedPrefs;
using Statistics = CharacterStatisticDatabase;
using enum StatisticTypesChilds;

constexpr std::string_view kScenePrefix = "floor_";

struct ScoredLocation {
    Locations location;
    StatisticTypesChilds bestFloor;
    StatisticTypesChilds bestScore;
    std::string_view arenaScene{};
};

constexpr ScoredLocation kScoredLocations[] = {
    {Locations::catacombs, maxFloor_Catacombs, maxScore_Catacombs, "floor_catacombsBoss"},
    {Locations::crypt, maxFloor_Crypt, maxScore_Crypt},
    {Locations::prison, maxFloor_Prison, maxScore_Prison, "floor_prisonBoss"},
    {Locations::tomb, maxFloor_TombHill, maxScore_TombHill},
    {Locations::waterDung, maxFloor_Garden, maxScore_Garden},
    {Locations::ruins, maxFloor_Borderlands, maxScore_Borderlands},
    {Locations::dirtDung, maxFloor_Grotto, maxScore_Grotto},
};
// Kept out of the table, so GetLocation, which walks the table, never answers with the tower.
constexpr ScoredLocation kTower{Locations::obsidianTower, maxFloor_Tower, maxScore_Tower};

// The records that the current run competes for; null when there are none.
const ScoredLocation* RecordsOfRun(Locations location, bool useBossArena) {
    // The tower is tested first, so a tower run competes for the tower's records whatever location
    // is passed in.
    if (TowerMod::IsTowerRun()) return &kTower;
    if (!RunKeys::IsEndless()) return nullptr;
    const auto found = std::ranges::find(kScoredLocations, location, &ScoredLocation::location);
    if (found != std::end(kScoredLocations)) return found;
    // A boss arena's location may have no row; the stored scene then names the dungeon it belongs
    // to. Passing false ends the recursion after one step.
    return useBossArena ? RecordsOfRun(GameManager::GetLocation(), false) : nullptr;
}

}  // namespace

Locations GameManager::GetLocation() {
    const std::string scene = Prefs::GetString("loc");
    for (const ScoredLocation& scored : kScoredLocations) {
        // Rows without an arena hold an empty name. Without the test for an empty scene, an unset
        // "loc" would match the first such row, the crypt, instead of falling through to _shop.
        const bool isItsArena = !scene.empty() && scene == scored.arenaScene;
        if (isItsArena || scene == Format("{0}{1}", kScenePrefix, EnumName(scored.location))) return scored.location;
    }
    return Locations::_shop;
}

int GameManager::RunScore() {
    const Ref<Character> hero = Player_Mine();
    const int score = hero ? hero->Player()->GetScore() : 0;
    if (!TowerMod::IsTowerRun()) return score;
    // The bonus is a percentage and the fraction is cut off: a score of 201 with a bonus of 50
    // gives 301.5, stored as 301.
    return TruncateToInt((1 + GetComponent<TowerGame_ModsManager>()->GetModifiersBonus() / 100.f) * score);
}

void GameManager::SaveScoreLocal(Locations loc, bool useBossArena) {
    const int floor = Prefs::GetInt("curDeep", 1);
    Statistics::UpdateValue_All(StatisticTypes::maxFloor, floor, true);
    // The deepest floor counts for every run, but scores and per-location records count for tower
    // and endless runs alone.
    if (!TowerMod::IsTowerRun() && !RunKeys::IsEndless()) return;
    Statistics::UpdateValue_All(StatisticTypes::maxScore, RunScore(), true);
    if (const ScoredLocation* records = RecordsOfRun(loc, useBossArena)) {
        Statistics::UpdateValue_All(records->bestFloor, floor, true);
        Statistics::UpdateValue_All(records->bestScore, RunScore(), true);
    }
}

void GameManager::ReportLeaderboards(Locations loc, bool useBossArena) {
    if (const ScoredLocation* records = RecordsOfRun(loc, useBossArena)) {
        AchievementsManager::SendScore("board_" + EnumName(records->location), RunScore());
    }
}

void GameManager::ReportRunToServices() {
    const Ref<Character> hero = Player_Mine();
    if (hero && Count(hero->inventory) == static_cast<int>(hero->invSize) + hero->inv_mod) {
        AchievementsManager::SendAchievement("ach_fullBag");
    }
    ReportLeaderboards(location, true);
    for (const char* counter : {"maxDeep", "maxRaids", "LvlUp", "KilledMonsters"}) {
        AchievementsManager::SendScore(Format("board_{0}", counter), Prefs::GetInt(counter));
    }
}

bool GameManager::SaveLeaderboards(int newScore) const {
    std::string name = EnumName(location);
    const std::string sceneLeft = Prefs::GetString("prevLocation");
    // In an arena the score belongs to the dungeon just left: "floor_crypt" gives "crypt" and the
    // key "crypt_score". An equal score is no new best and returns false.
    if (BossArena && sceneLeft.size() > kScenePrefix.size()) name = sceneLeft.substr(kScenePrefix.size());
    const std::string key = (TowerMod::IsTowerRun() ? "tower" : name) + "_score";
    if (!RunKeys::IsEndless() || Prefs::GetInt(key) >= newScore) return false;
    Prefs::SetInt(key, newScore);
    return true;
}

}  // namespace gloam
