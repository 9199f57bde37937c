/*
 * Reports achievements and scores to the game services, and does nothing while signed out. An
 * achievement's ID doubles as its key in the prefs, where a successful report is marked so that it
 * is not sent again.
 */
#include "game/saving/achievements_manager.h"

#include "game/core/file_based_prefs.h"
#include "platform/services/game_services.h"

namespace gloam {
namespace {

constexpr int kComplete = 100;

}  // namespace

bool AchievementsManager::IsSignedIn() {
    return GameServices::IsSignedIn();
}

void AchievementsManager::SendAchievement(std::string_view ID) {
    if (!IsSignedIn() || FileBasedPrefs::GetInt(ID) != 0) return;
    // The callback keeps its own copy of the ID, since the viewed text may be gone when it runs. A
    // failed report leaves no mark, so the next call tries again.
    GameServices::ReportAchievement(std::string(ID), kComplete, [id = std::string(ID)](bool success) {
        if (success) FileBasedPrefs::SetInt(id, 1);
    });
}

void AchievementsManager::SendScore(std::string_view leaderboardID, int score) {
    if (IsSignedIn()) GameServices::ReportScore(std::string(leaderboardID), score, nullptr);
}

}  // namespace gloam
