// Plays a script against the real game. Exits with 1 at a failed command, or at the end if any error was logged. On
// SIGTERM or SIGINT the game quits as a player's quit would, the guests that the script started end too, and the exit
// status is 128 and the signal's number, as a shell gives for a process that a signal ended.
#include <fstream>
#include <iostream>
#include <set>

#include "platform/common/files.h"
#include "platform/common/stop_signals.h"
#include "platform/common/text.h"
#include "playtest/session.h"

namespace gloam {
namespace {

struct Invocation {
    AppOptions app{.headless = true, .seed = 1};
    std::string script;
};

int PrintUsage() {
    std::cout << "playtest [--seed N] [--data DIR] [--size WxH] [--window] SCRIPT    (\"-\" reads standard input)\n"
                 "  --window: draws every frame in a window on the display as well\n\n";
    for (const PlaytestCommand& command : PlaytestCommand::All()) {
        std::cout << Format("  {0} {1}\n      {2}\n", command.name, command.usage, command.help);
    }
    return 2;
}

std::optional<Vec2i> ParseSize(std::string_view text) {
    const std::vector<std::string> sides = text::Split(text, 'x');
    const Vec2i size{ParseInt(sides.front()).value_or(0), ParseInt(sides.back()).value_or(0)};
    return sides.size() == 2 && size.x > 0 && size.y > 0 ? std::optional(size) : std::nullopt;
}

std::optional<Invocation> ParseArguments(std::span<const std::string> words) {
    Invocation invocation;
    while (words.size() > 1) {
        if (words[0] == "--window") {
            invocation.app.window = true;
            words = words.subspan(1);
            continue;
        }
        if (words.size() < 3) return std::nullopt;
        if (words[0] == "--seed" && ParseInt64(words[1])) {
            invocation.app.seed = *ParseInt64(words[1]);
        } else if (words[0] == "--size" && ParseSize(words[1])) {
            invocation.app.screenSize = *ParseSize(words[1]);
        } else if (words[0] == "--data") {
            invocation.app.dataFolder = words[1];
        } else {
            return std::nullopt;
        }
        words = words.subspan(2);
    }
    if (words.size() != 1 || words[0].starts_with("--")) return std::nullopt;
    invocation.script = words[0];
    return invocation;
}

void Play(const Invocation& invocation) {
    std::ifstream file;
    if (invocation.script != "-") file.open(invocation.script);
    std::istream& script = invocation.script == "-" ? std::cin : file;
    if (!script) throw FileError("Cannot read the script " + invocation.script);

    PlaytestSession session(invocation.app);
    int number = 0;
    for (std::string line; std::getline(script, line);) {
        ++number;
        try {
            session.StopIfAsked();
            session.Execute(line);
        } catch (const Playtest::Stopped& stop) {
            Log::Info("{0}:{1}: ended by {2}", invocation.script, number, stop_signals::Name(stop.signal));
            throw;
        } catch (const std::exception& failure) {
            return Log::Error("{0}:{1}: {2}: {3}", invocation.script, number, line, failure.what());
        }
    }
}

int Run(const std::vector<std::string>& words) {
    std::optional<Invocation> invocation = ParseArguments(words);
    if (!invocation) return PrintUsage();

    // A fault in a callback comes back every frame, and is worth one line.
    std::set<std::string> problems;
    bool failed = false;
    int stoppedBy = 0;
    Log::Redirect([&](Log::Level level, std::string_view line) {
        failed |= level == Log::Level::Error;
        if (level == Log::Level::Info || problems.emplace(line).second) Log::Print(level, line);
    });
    try {
        const files::TemporaryFolder freshData;
        if (invocation->app.dataFolder.empty()) invocation->app.dataFolder = freshData.Path();
        Play(*invocation);
    } catch (const Playtest::Stopped& stop) {
        stoppedBy = stop.signal;
    } catch (const std::exception& failure) {
        Log::Error(failure.what());
    }
    Log::Redirect(nullptr);
    return stoppedBy != 0 ? 128 + stoppedBy : failed ? 1 : 0;
}

}  // namespace
}  // namespace gloam

int main(int argc, char** argv) {
    return gloam::Run({argv + 1, argv + argc});
}
