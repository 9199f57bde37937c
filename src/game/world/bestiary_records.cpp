/*
 * Keeps the kill records as integers in the preferences, under keys made from a kind's creatureID,
 * and answers from them what has been reached. Nothing is cached, so a recorded kill shows at the
 * next read.
 */
#include "game/world/bestiary_records.h"

#include "game/actors/mob.h"
#include "game/core/file_based_prefs.h"

namespace gloam::bestiary {
namespace {

using Prefs = FileBasedPrefs;

constexpr auto kMigratedKey = "renameMobs1.29";

std::string CountKey(const Mob& kind) {
    return "besty_count_" + kind.creatureID;
}

std::string LevelKey(const Mob& kind) {
    return "besty_max_" + kind.creatureID;
}

std::string VariantKey(const Mob& kind, MobUppers upper) {
    return Format("besty_upper_{0}_{1}", EnumName(upper), kind.creatureID);
}

}  // namespace

int LibraryLevel() {
    return Prefs::GetInt("bld_bestiary");
}

int HighestLevelKilled(const Mob& kind) {
    return Prefs::GetInt(LevelKey(kind));
}

int VariantKills(const Mob& kind, MobUppers upper) {
    return Prefs::GetInt(VariantKey(kind, upper));
}

// Works on its own copy. A place stays if either its plain counter or its Endless one is at least
// 1.
std::vector<LocationData> KnownHaunts(std::vector<LocationData> haunts) {
    std::erase_if(haunts, [](const LocationData& haunt) {
        const std::string place = EnumName(haunt.location);
        return LibraryLevel() < kLibraryForLocations ||
               (Prefs::GetInt(place) < 1 && Prefs::GetInt(place + "Endless") < 1);
    });
    return haunts;
}

void RecordKill(const Mob& monster) {
    Prefs::AddInt(CountKey(monster), 1);
    // The level only rises: after a kill at level 5, one at level 3 changes nothing.
    if (monster.lvl > HighestLevelKilled(monster)) Prefs::SetInt(LevelKey(monster), monster.lvl);
    if (monster.upper != MobUppers::normal) Prefs::AddInt(VariantKey(monster, monster.upper), 1);
}

void MigrateCounters(const std::vector<Ref<Mob>>& catalogue) {
    if (Prefs::GetInt(kMigratedKey) != 0) return;
    // The larger count wins: a score of 4 and an old counter of 9 give 9.
    for (const Ref<Mob>& kind : catalogue)
        Prefs::SetInt(CountKey(*kind), std::max(kind->Score(), Prefs::GetInt(kind->creatureID)));
    // Written last, so an interrupted run is repeated.
    Prefs::SetInt(kMigratedKey, 1);
}

}  // namespace gloam::bestiary
