#include <gmock/gmock.h>

#include <chrono>

#include "platform/common/files.h"
#include "platform/common/format.h"

namespace gloam {
namespace {

// Well below the patience with which a script waits for the others to come to a line.
constexpr double kPromptSeconds = 30;

// A guest whose script ends, as one that fails does, before a line that its host meets it at: the host says so at
// once instead of waiting out its patience, so that the guest's own failure is the one that is read.
TEST(PeersTest, AHostStopsWaitingForAGuestThatHasEnded) {
    const files::TemporaryFolder folder;
    const std::string guest = folder.Path() + "/guest.txt", host = folder.Path() + "/host.play";
    files::WriteText(guest, "peer hello\npeer meet opened\n");
    files::WriteText(host, Format("peer start {0}\npeer meet opened\npeer meet ready\n", guest));

    const auto start = std::chrono::steady_clock::now();
    const std::string output = folder.Path() + "/output.txt";
    const int status =
        std::system(Format("'{0}/playtest' '{1}' > '{2}' 2>&1", files::ProgramFolder(), host, output).c_str());
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;

    EXPECT_NE(status, 0);
    EXPECT_LT(took.count(), kPromptSeconds);
    EXPECT_THAT(files::ReadText(output), testing::HasSubstr("another script ended before it came"));
}

}  // namespace
}  // namespace gloam
