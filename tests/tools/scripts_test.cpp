#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/common/files.h"
#include "platform/common/format.h"
#include "platform/common/scope_exit.h"

namespace gloam {
namespace {

// What a command printed on both outputs, and how it ended.
struct Outcome {
    std::string output;
    int status = -1;
};

Outcome RunCommand(const std::string& command) {
    Outcome outcome;
    std::FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return outcome;
    std::array<char, 4096> chunk{};
    for (std::size_t read; (read = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0;)
        outcome.output.append(chunk.data(), read);
    const int status = pclose(pipe);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

// The comment under a script's first line, as a reader sees it.
std::string Usage(const std::string& script) {
    std::string usage;
    const std::string text = files::ReadText(script);
    for (std::size_t start = text.find('\n') + 1; start < text.size() && text[start] == '#';) {
        const std::size_t end = text.find('\n', start);
        std::string line = text.substr(start + 1, end - start);
        if (line.starts_with(' ')) line.erase(0, 1);
        usage += line;
        start = end + 1;
    }
    return usage;
}

// Asked for help, every script prints its usage and does nothing else: no set-up, no build, no run. The scripts see
// only bash and sed, so one that went on would fail or say more.
TEST(Scripts, HelpPrintsTheUsageAndDoesNothingElse) {
    const std::filesystem::path tools = std::filesystem::temp_directory_path() / Format("gloam-help-{0}", getpid());
    std::filesystem::create_directories(tools);
    const ScopeExit removeTools([&] { std::filesystem::remove_all(tools); });
    for (const char* tool : {"bash", "sed"}) std::filesystem::create_symlink(Format("/bin/{0}", tool), tools / tool);

    for (const std::string script : {"play", "check", "scripts/setup", "scripts/build", "scripts/balance",
                                     "scripts/benchmark", "scripts/benchmark-build", "scripts/tidy"}) {
        const std::string usage = Usage(script);
        ASSERT_TRUE(usage.starts_with(script) || usage.starts_with("./" + script)) << script << ": " << usage;
        for (const char* flag : {"--help", "-h"}) {
            const Outcome outcome = RunCommand(Format("env -i PATH='{0}' ./{1} {2}", tools.string(), script, flag));
            EXPECT_EQ(outcome.status, 0) << script << " " << flag << ": " << outcome.output;
            EXPECT_EQ(outcome.output, usage) << script << " " << flag;
        }
    }
}

}  // namespace
}  // namespace gloam
