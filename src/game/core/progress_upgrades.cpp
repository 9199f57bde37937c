/*
 * Walks a table of conversions over the stored prefs and applies those whose key is still zero.
 * Each conversion reads and writes prefs directly, and its key is set right after it.
 */
#include "game/core/progress_upgrades.h"

#include "game/core/file_based_prefs.h"
#include "game/saving/dungeon_saving.h"

namespace gloam {
namespace {

using Prefs = FileBasedPrefs;

void MarkCampaignComplete() {
    if (Prefs::GetInt("obsidianTowerEndless") > 0) Prefs::SetInt("campaingComplete", 1);
}

// The thresholds count from the raids already made: 20 raids give 32 and 27. With no stored count
// 3 is assumed, giving 15 and 10.
void ScheduleInvitations() {
    constexpr int kAssumedRaids = 3;
    constexpr int kRaidsToCommunity = 12;
    constexpr int kRaidsToRating = 7;
    const int raids = Prefs::GetInt("maxRaids", kAssumedRaids);
    Prefs::SetInt("maxRaids_showCommunity", raids + kRaidsToCommunity);
    Prefs::SetInt("maxRaids_showRateInvite", raids + kRaidsToRating);
    Prefs::SetInt("stick", 1);
}

// Levels 1 to 4 of bld_attributes move up by one, so this must run only once: a second pass would
// lift them again.
void ConvertBuildings() {
    constexpr int kOldTopAttributesLevel = 4;
    constexpr int kArchersCampLevel = 2;
    const int attributes = Prefs::GetInt("bld_attributes");
    if (attributes >= 1 && attributes <= kOldTopAttributesLevel) Prefs::AddInt("bld_attributes", 1);
    if (Prefs::GetInt("bld_arch") > 0 && Prefs::GetInt("bld_campLevel") == 0) {
        Prefs::SetInt("bld_campLevel", kArchersCampLevel);
    }
    // Only ever raises bld_campChance: trader 3 lifts 1 to 3 but leaves 4 alone.
    const int trader = Prefs::GetInt("bld_trader");
    if (trader > 0 && Prefs::GetInt("bld_campChance") < trader) Prefs::SetInt("bld_campChance", trader);
}

struct Upgrade {
    std::string_view doneKey;
    void (*apply)();
};

// Renaming a key makes its entry run again on progress that already had it.
constexpr Upgrade kUpgrades[] = {
    {"1.35.2", MarkCampaignComplete},
    {"resetSaveSystem1.34.1", DungeonSaving::RewriteFromFileToPrefs},
    {"invites1.32.1", ScheduleInvitations},
    {"update1.33", ConvertBuildings},
    {"update1.34", [] { Prefs::SetInt("set_logToGameServices", 1); }},
    {"autoResetSettings130", [] { Prefs::SetInt("autoTarget", 1); }},
};

}  // namespace

void UpgradeStoredProgress() {
    for (const Upgrade& upgrade : kUpgrades) {
        if (Prefs::GetInt(upgrade.doneKey) != 0) continue;
        upgrade.apply();
        Prefs::SetInt(upgrade.doneKey, 1);
    }
}

}  // namespace gloam
