// Achievements, leaderboards and saved games. They belong to the back-end account that is logged in. Every call
// answers later, once, on the main thread; any callback may be empty.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/common/bytes.h"
#include "platform/services/service_error.h"

namespace gloam {

struct LeaderboardRow {
    std::string player;
    std::int64_t score = 0;
};

enum class SavedGameStatus { Success, NotSignedIn, BadInput, Unreachable, InternalError };

// An opened saved game. One that was never written has no data.
struct SavedGame {
    std::string name;
    Bytes data;
    std::int64_t playSeconds = 0;
    std::int64_t revision = 0;
};

class GameServices {
public:
    using OnResult = std::function<void(bool success)>;
    using OnSavedGame = std::function<void(SavedGameStatus, const SavedGame&)>;
    enum class Keep { Original, Unmerged };
    using ConflictResolver = std::function<Keep(const SavedGame& original, const SavedGame& unmerged)>;

    static void SignIn(OnResult onResult);
    static void SignOut();
    static bool IsSignedIn();

    // Progress is in percent, and never falls.
    static void ReportAchievement(std::string id, int progress, OnResult onResult);
    static void LoadAchievements(std::function<void(const std::vector<std::string>& completed)> onSuccess,
                                 OnServiceError onError);
    // Each player keeps their highest score.
    static void ReportScore(std::string leaderboard, std::int64_t score, OnResult onResult);
    // The best hundred, highest first.
    static void LoadLeaderboard(std::string leaderboard,
                                std::function<void(const std::vector<LeaderboardRow>&)> onSuccess,
                                OnServiceError onError);

    // A commit made from a stale copy is kept beside the current one as "unmerged", and the next opening chooses
    // between them: by the resolver, or without one the longer play time and then the later commit.
    static void OpenSavedGame(std::string name, ConflictResolver resolver, OnSavedGame onOpened);
    // Takes an opened game with its data replaced.
    static void CommitSavedGame(SavedGame game, OnSavedGame onCommitted);
};

}  // namespace gloam
