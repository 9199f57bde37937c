// The game as a player runs it, in a window of its own.
#include <gmock/gmock.h>
#include <signal.h>
#include <sys/wait.h>

#include "platform/common/files.h"
#include "platform/common/format.h"
#include "support/child_process.h"
#include "support/virtual_display.h"

namespace gloam {
namespace {

constexpr auto kStartPatience = std::chrono::seconds(60);
constexpr auto kEndingPatience = std::chrono::seconds(15);

// A player's system that logs out, or a service manager, asks the game to end with SIGTERM: it quits as closing its
// window would, at once, and what the first launch stored is on disk for the next.
TEST(GameProgramTest, EndsOnSigtermAsAQuitWouldAndKeepsWhatItStored) {
    const VirtualDisplay display({1280, 720});
    if (display.Name().empty()) GTEST_SKIP() << "no X server to show on (scripts/setup installs Xvfb)";
    const files::TemporaryFolder folder;
    const std::string data = folder.Path() + "/gloamdelvers", log = data + "/gloamdelvers.log";
    ChildProcess game({"env", "DISPLAY=" + display.Name(), "SDL_AUDIODRIVER=dummy", "XDG_DATA_HOME=" + folder.Path(),
                       files::ProgramFolder() + "/gloamdelvers"},
                      folder.Path() + "/output.txt");
    ASSERT_TRUE(game.Started());
    // The log's first line comes from the first scene, once frames run.
    ASSERT_TRUE(AwaitText(log, "\n", kStartPatience)) << files::ReadText(folder.Path() + "/output.txt");

    game.Signal(SIGTERM);
    const std::optional<int> status = game.AwaitEnd(kEndingPatience);
    ASSERT_TRUE(status) << "it did not end";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status;
    EXPECT_THAT(files::ReadText(log), testing::HasSubstr("Asked by SIGTERM to end, the game quits"));
    // The settings that a first launch stores.
    const std::string check = folder.Path() + "/check.play";
    files::WriteText(check, "expect stored set_fps 1\nexpect stored set_fullscreen 1\n");
    EXPECT_EQ(std::system(Format("'{0}/playtest' --data '{1}' '{2}'", files::ProgramFolder(), data, check).c_str()), 0);
}

}  // namespace
}  // namespace gloam
