// Bakes ./content into the pack of this build, then loads all of it, which is the content check.
#include <cstdio>
#include <set>

#include "bake/bakery.h"
#include "bake/commands.h"
#include "platform/common/files.h"
#include "platform/common/log.h"
#include "platform/scene/app.h"
#include "platform/scene/content_library.h"

namespace gloam {
namespace {

// Runs the bake from the command line: it writes the pack, starts a headless app on it, then
// either checks the content or hands the remaining arguments to a named command. Errors reach the
// exit code through the log, where Run gathers the distinct ones: 0 for none, 1 for some, and 2
// when the usage is printed instead.
int PrintUsage() {
    std::puts("In the project's folder:\n  bake [--fresh]    bakes and checks the content; --fresh ignores the cache");
    for (const auto& [name, command] : BakeCommands()) std::puts(Format("  bake {0} {1}", name, command.usage).c_str());
    return 2;
}

std::string CacheFolder() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    return (cache ? cache : Format("{0}/.cache", home ? home : ".")) + "/gloamdelvers-bake";
}

void WritePack(bool readCache) {
    std::vector<BakedEntry> entries = BakeContent({".", CacheFolder(), readCache});
    const Bytes pack = Pack::Encode(ToPackEntries(entries));
    const std::string file = Pack::DefaultFile();
    // An unchanged pack is left alone, so its file is not touched by a bake that alters nothing.
    if (!files::Exists(file) || files::Read(file) != pack) files::Write(file, pack);
}

int Run(std::vector<std::string> arguments) {
    const bool fresh = std::erase(arguments, "--fresh") > 0;
    if (!files::Exists("content") || (!arguments.empty() && !BakeCommands().contains(arguments.front()))) {
        return PrintUsage();
    }

    // A mistake in a base shows in all that inherits it, and is worth one line.
    std::set<std::string> errors;
    // The handler holds a reference to `errors`, so it has to be taken off again before Run
    // returns.
    Log::Redirect([&](Log::Level level, std::string_view line) {
        if (level != Log::Level::Error) {
            Log::Print(level, line);
        } else if (errors.emplace(line).second) {
            // A line that begins with "content/" already names its place and goes out without the
            // prefix.
            std::fputs(Format("{0}{1}\n", line.starts_with("content/") ? "" : "error: ", line).c_str(), stderr);
        }
    });
    try {
        WritePack(!fresh);
        // Declared before the app, so that the folder outlives it.
        const files::TemporaryFolder data;
        const App app({.dataFolder = data.Path(), .headless = true, .seed = 1});
        if (arguments.empty()) {
            ContentLibrary::Get().CheckEverything();
        } else {
            BakeCommands().at(arguments.front()).run({arguments.begin() + 1, arguments.end()});
        }
    } catch (const std::exception& failure) {
        // Logged rather than printed, so that the handler above counts it and the exit code
        // becomes 1.
        Log::Error(failure.what());
    }
    Log::Redirect(nullptr);
    return errors.empty() ? 0 : 1;
}

}  // namespace
}  // namespace gloam

int main(int argc, char** argv) {
    return gloam::Run({argv + 1, argv + argc});
}
