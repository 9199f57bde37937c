#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "platform/common/files.h"
#include "platform/common/format.h"
#include "platform/common/scope_exit.h"
#include "platform/common/text.h"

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

// The soak's own judgement of a long descent, fed the figures of recorded ones: its tests are the script's, in Python,
// and print what failed.
TEST(Scripts, SoakJudgesTheBlocksOfADescentByTheirPace) {
    const Outcome outcome = RunCommand("python3 tests/tools/soak_test.py");
    EXPECT_EQ(outcome.status, 0) << outcome.output;
}

// An installation under a prefix of its own: every file it wrote is in the manifest, which is what a player removes
// it by, the menu starts the installed program, and nothing leads back into the build folder.
TEST(Scripts, InstallListsEveryFileAndLeadsOnlyIntoThePrefix) {
    namespace fs = std::filesystem;
    const std::string build = fs::canonical(files::ProgramFolder() + "/..");
    const std::string manifest = build + "/install_manifest.txt";
    // A developer's own installation from this build keeps its manifest.
    const bool hadManifest = files::Exists(manifest);
    const std::string kept = hadManifest ? files::ReadText(manifest) : "";
    const ScopeExit restore([&] { hadManifest ? files::WriteText(manifest, kept) : files::Remove(manifest); });
    const files::TemporaryFolder root;
    const std::string prefix = "/opt/gloam delvers";

    const Outcome installed =
        RunCommand(Format("DESTDIR='{0}' cmake --install '{1}' --prefix '{2}'", root.Path(), build, prefix));
    ASSERT_EQ(installed.status, 0) << installed.output;

    std::set<std::string> listed;
    for (const std::string& line : text::Split(files::ReadText(manifest), '\n')) {
        if (!line.empty()) listed.insert(line);
    }
    std::set<std::string> written;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root.Path())) {
        if (entry.is_regular_file()) written.insert(entry.path().string().substr(root.Path().size()));
    }
    EXPECT_EQ(listed, written);
    for (const char* file :
         {"/bin/gloamdelvers", "/bin/gloamdelvers-server", "/share/games/gloamdelvers/content.pack",
          "/share/applications/gloamdelvers.desktop", "/share/icons/hicolor/scalable/apps/gloamdelvers.svg",
          "/share/icons/hicolor/48x48/apps/gloamdelvers.png"}) {
        EXPECT_TRUE(written.contains(prefix + file)) << file;
    }

    const std::string entry = files::ReadText(root.Path() + prefix + "/share/applications/gloamdelvers.desktop");
    EXPECT_NE(entry.find(Format("\nExec=\"{0}/bin/gloamdelvers\"\n", prefix)), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nIcon=gloamdelvers\n"), std::string::npos) << entry;
    for (const char* program : {"gloamdelvers", "gloamdelvers-server"}) {
        const Outcome sections = RunCommand(Format("readelf -d '{0}{1}/bin/{2}'", root.Path(), prefix, program));
        ASSERT_EQ(sections.status, 0) << sections.output;
        EXPECT_EQ(sections.output.find(build), std::string::npos) << program << ": " << sections.output;
    }
}

}  // namespace
}  // namespace gloam
