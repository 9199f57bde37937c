// The system asks a playtest to end, as a test runner or a player's system does: the game in it quits as a player's
// quit would, so the run is closed and stored, and the guests that its script started end with it.
#include <gmock/gmock.h>
#include <signal.h>
#include <sys/wait.h>

#include "platform/common/files.h"
#include "platform/common/format.h"
#include "support/child_process.h"

namespace gloam {
namespace {

// A dev build on a busy machine needs a few seconds to reach a floor.
constexpr auto kArrivalPatience = std::chrono::seconds(120);
// Ending takes a frame and the quit; a guest is given ten seconds before it is killed.
constexpr auto kEndingPatience = std::chrono::seconds(15);

int PlayIn(const std::string& data, const std::string& script) {
    return std::system(
        Format("'{0}/playtest' --data '{1}' '{2}' > /dev/null 2>&1", files::ProgramFolder(), data, script).c_str());
}

// A screenshot opens the library of the window, which would catch the signals for a window that headless play never
// reads; a wait with frames, and one held with none, are two ways of being busy.
TEST(StoppingTest, AStopSignalEndsThePlaytestAsAQuitWould) {
    struct Case {
        const char* what;
        int signal;
        const char* busy;
        bool withGuest;
    };
    const Case cases[] = {
        {"SIGTERM while frames run, to a host with a guest", SIGTERM, "wait 3600", true},
        {"SIGINT while held with no frame", SIGINT, "peer hold 600", false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const files::TemporaryFolder folder;
        const std::string data = folder.Path() + "/data", output = folder.Path() + "/output.txt";
        const std::string guest = folder.Path() + "/guest.txt", script = folder.Path() + "/host.play";
        files::WriteText(guest, "peer hello\npeer meet opened\npeer hold 600\n");
        const std::string meeting = test.withGuest ? Format("peer start {0}\npeer meet opened\n", guest) : "";
        files::WriteText(script, Format("{0}run WARRIOR catacombs 1\nshot {1}/floor.png\nget arrived\n{2}\n", meeting,
                                        folder.Path(), test.busy));

        ChildProcess playtest({files::ProgramFolder() + "/playtest", "--data", data, script}, output);
        ASSERT_TRUE(playtest.Started());
        ASSERT_TRUE(AwaitText(output, "arrived = absent", kArrivalPatience)) << files::ReadText(output);
        playtest.Signal(test.signal);
        const std::optional<int> status = playtest.AwaitEnd(kEndingPatience);

        ASSERT_TRUE(status) << "it did not end";
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 128 + test.signal) << *status;
        EXPECT_FALSE(playtest.GroupLives()) << "a guest outlived its host";
        const std::string printed = files::ReadText(output);
        const char* name = test.signal == SIGTERM ? "SIGTERM" : "SIGINT";
        EXPECT_THAT(printed, testing::HasSubstr(Format("Asked by {0} to end, the game quits", name)));
        EXPECT_THAT(printed, testing::HasSubstr(Format("host.play:{0}: ended by {1}", test.withGuest ? 6 : 4, name)));
        if (test.withGuest) {
            EXPECT_THAT(printed, testing::HasSubstr("guest.txt:3: ended by SIGTERM"));
        }
        // The quit closed the run and stored what it earned; a killed process would have stored neither.
        const std::string check = folder.Path() + "/check.play";
        files::WriteText(check, "expect stored maxRaids 1\nexpect stored money 0\nexpect stored curDeep 1\n");
        EXPECT_EQ(PlayIn(data, check), 0);
    }
}

}  // namespace
}  // namespace gloam
