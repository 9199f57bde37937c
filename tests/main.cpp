// The game keeps state in static variables, so every test gets a process of its own; they run side by side, on as many
// cores as GLOAM_TEST_JOBS allows. A filter that leaves one test runs it right here, for a debugger.
#include <fcntl.h>
#include <fnmatch.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "platform/common/files.h"
#include "platform/common/format.h"
#include "platform/common/text.h"

namespace gloam {
namespace {

using Clock = std::chrono::steady_clock;

// Only a test that hangs should meet this. The longest play for a few minutes, and beside other suites on a busy
// machine for up to ten.
constexpr unsigned kTimeoutSeconds = 1800;
constexpr double kSlowSeconds = 10;

// Each script directly in tests/playtests is a test, and so is each screen that tests/playtests/screens gives random
// input, in a process and a data folder of its own.
class ScriptTest final : public testing::Test {
public:
    explicit ScriptTest(std::string script) : script_(std::move(script)) {}

    static void RegisterAll() {
        for (const auto& [suite, folder] :
             {std::pair{"Playtest", "tests/playtests"}, std::pair{"RandomInput", "tests/playtests/screens"}}) {
            for (const std::string& file : files::List(folder)) {
                const std::string script = Format("{0}/{1}", folder, file);
                testing::RegisterTest(suite, file.substr(0, file.find('.')).c_str(), nullptr, nullptr, __FILE__,
                                      __LINE__, [script]() -> testing::Test* { return new ScriptTest(script); });
            }
        }
    }

private:
    void TestBody() override {
        EXPECT_EQ(std::system(Format("'{0}/playtest' '{1}'", files::ProgramFolder(), script_).c_str()), 0);
    }

    std::string script_;
};

bool MatchesAny(const std::string& name, std::string_view patterns) {
    return std::ranges::any_of(text::Split(patterns, ':'), [&](const std::string& pattern) {
        return fnmatch(pattern.c_str(), name.c_str(), 0) == 0;
    });
}

// Scripts come first: they take longest. With --gtest_shuffle each of the two kinds starts in an order drawn from
// --gtest_random_seed, or from the clock when it is 0, so that tests meet other neighbours; the seed is printed, and
// the same seed starts them in the same order again.
void Shuffle(std::vector<std::string>& names) {
    int seed = GTEST_FLAG_GET(random_seed);
    if (seed == 0) seed = static_cast<int>(Clock::now().time_since_epoch().count() % 99'999) + 1;
    std::printf("Shuffled under seed %d\n", seed);
    std::ranges::shuffle(names, std::mt19937(seed));
    std::ranges::stable_partition(names, [](const std::string& name) {
        return name.starts_with("Playtest.") || name.starts_with("RandomInput.");
    });
}

std::vector<std::string> SelectedTests() {
    const std::vector<std::string> filter = text::Split(GTEST_FLAG_GET(filter) + "-", '-');
    const testing::UnitTest& all = *testing::UnitTest::GetInstance();
    std::vector<std::string> names;
    for (int s = all.total_test_suite_count() - 1; s >= 0; --s) {
        const testing::TestSuite& suite = *all.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const std::string name = Format("{0}.{1}", suite.name(), suite.GetTestInfo(t)->name());
            const bool wanted = filter[0].empty() || MatchesAny(name, filter[0]);
            if (wanted && !MatchesAny(name, filter[1]) && !text::Contains(name, "DISABLED_")) names.push_back(name);
        }
    }
    if (GTEST_FLAG_GET(shuffle) && names.size() > 1) Shuffle(names);
    return names;
}

class ParallelRun {
public:
    int Run(const std::vector<std::string>& tests) {
        const char* limit = std::getenv("GLOAM_TEST_JOBS");
        const std::size_t jobs =
            std::max(1, ParseInt(limit ? limit : "").value_or(std::thread::hardware_concurrency()));
        for (const std::string& test : tests) {
            if (running_.size() == jobs) AwaitOne();
            Launch(test);
        }
        while (!running_.empty()) AwaitOne();
        for (const std::string& test : failed_) std::printf("FAILED %s\n", test.c_str());
        std::printf("%zu passed, %zu failed\n", tests.size() - failed_.size(), failed_.size());
        return failed_.empty() && !tests.empty() ? 0 : 1;
    }

private:
    struct Child {
        std::string test;
        Clock::time_point start;
    };

    std::string OutputFile(pid_t child) const { return Format("{0}/{1}", outputs_.Path(), child); }

    void Launch(const std::string& test) {
        std::fflush(nullptr);
        if (const pid_t child = fork(); child != 0) {
            if (child < 0) throw std::runtime_error("cannot start a process");
            running_[child] = {test, Clock::now()};
            return;
        }
        const int output = open(OutputFile(getpid()).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(output, STDOUT_FILENO);
        dup2(output, STDERR_FILENO);
        alarm(kTimeoutSeconds);
        GTEST_FLAG_SET(filter, test);
        std::exit(RUN_ALL_TESTS());
    }

    void AwaitOne() {
        int status = 0;
        const pid_t id = wait(&status);
        const auto child = running_.extract(id);
        if (!child) return;
        const std::string& test = child.mapped().test;
        const double seconds = std::chrono::duration<double>(Clock::now() - child.mapped().start).count();
        if (seconds > kSlowSeconds) std::printf("%s took %.0f s\n", test.c_str(), seconds);
        if (status == 0) return;
        failed_.push_back(test);
        std::printf("---- %s %s\n%s\n", test.c_str(), WIFSIGNALED(status) ? strsignal(WTERMSIG(status)) : "",
                    files::ReadText(OutputFile(id)).c_str());
    }

    files::TemporaryFolder outputs_;
    std::map<pid_t, Child> running_;
    std::vector<std::string> failed_;
};

}  // namespace
}  // namespace gloam

int main(int argc, char** argv) {
    using namespace gloam;
    // Tests read scripts and sources from the project's folder, three above build/<preset>/bin.
    std::filesystem::current_path(files::ProgramFolder() + "/../../..");
    GTEST_FLAG_SET(brief, true);
    testing::InitGoogleTest(&argc, argv);
    ScriptTest::RegisterAll();
    const std::vector<std::string> tests = SelectedTests();
    if (tests.size() == 1 || GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    return ParallelRun().Run(tests);
}
