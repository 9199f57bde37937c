// The stored kills of each kind of monster, and how much of its entry they and the library reveal. The kills are
// counted by AnalyticsManager::OnKillingMob.
#pragma once

#include "game/actors/mob_types.h"
#include "game/world/location_data.h"
#include "platform/scene/scene.h"

namespace gloam {

class Mob;

namespace bestiary {

// The rank of a kind (Mob::Rank) that reveals each part of its entry.
inline constexpr int kRankForDetails = 1;
inline constexpr int kRankForLevelsAndVariants = 2;
inline constexpr int kRankForBehavioursAndDrops = 3;

// The level of the library that opens each part of the bestiary.
inline constexpr int kLibraryForList = 1;
inline constexpr int kLibraryForLocations = 2;
inline constexpr int kLibraryForUnknownKinds = 3;

int LibraryLevel();
int HighestLevelKilled(const Mob& kind);
int VariantKills(const Mob& kind, MobUppers upper);
// Those that the player has unlocked; none until the library tells of locations.
std::vector<LocationData> KnownHaunts(std::vector<LocationData> haunts);
void RecordKill(const Mob& monster);
// Takes over, once, the counters that older versions kept under a kind's bare id.
void MigrateCounters(const std::vector<Ref<Mob>>& catalogue);

}  // namespace bestiary
}  // namespace gloam
