// Reports achievements and leaderboard scores to the game services. Each achievement is reported until that has once
// succeeded, which the store remembers as 1 under its id.
#pragma once

#include <string_view>

namespace gloam {

class AchievementsManager {
public:
    AchievementsManager() = delete;

    static bool IsSignedIn();
    // Both do nothing while the player is not signed in, and ignore failures.
    static void SendAchievement(std::string_view ID);
    static void SendScore(std::string_view leaderboardID, int score);
};

}  // namespace gloam
