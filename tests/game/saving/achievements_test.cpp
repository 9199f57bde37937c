/*
 * Checks that an achievement is marked in the preferences under its own id only after the game
 * services have accepted it.
 */
#include "game/core/file_based_prefs.h"
#include "game/saving/achievements_manager.h"
#include "platform/services/game_services.h"
#include "support/world_test.h"

namespace gloam {
namespace {

using AchievementsTest = WorldTest;

TEST_F(AchievementsTest, AreRememberedOnlyOnceReported) {
    const auto send = [&](const std::string& id) {
        AchievementsManager::SendAchievement(id);
        // The answer takes some frames, so the mark is read after 0.2 seconds.
        RunFor(0.2f);
        return FileBasedPrefs::GetInt(id);
    };
    EXPECT_EQ(send("ach_firstKill"), 0);
    GameServices::SignIn(nullptr);
    ASSERT_TRUE(RunUntil(GameServices::IsSignedIn));
    EXPECT_EQ(send("ach_firstKill"), 1);
    EXPECT_EQ(send(std::string(5000, 'x')), 0) << "the services refuse such an id";
}

}  // namespace
}  // namespace gloam
