#include "playtest/session.h"

#include "platform/common/stop_signals.h"
#include "platform/replication/net_settings.h"
#include "platform/replication/network.h"
#include "playtest/ports.h"

#include <cstdio>
#include <iomanip>
#include <sstream>
#include <thread>

namespace gloam {
namespace {

constexpr std::string_view kFirstScene = "mainMenu";

// A "#" before a word starts a comment.
std::vector<std::string> SplitWords(std::string_view line) {
    std::istringstream stream{std::string(line)};
    std::vector<std::string> words;
    for (std::string word; (stream >> std::ws).peek() != '#' && stream >> std::quoted(word);) words.push_back(word);
    return words;
}

const PlaytestCommand* FindCommand(std::string_view name) {
    const auto& commands = PlaytestCommand::All();
    const auto found = std::ranges::find(commands, name, &PlaytestCommand::name);
    return found == commands.end() ? nullptr : &*found;
}

}  // namespace

PlaytestSession::PlaytestSession(AppOptions options) : app_(std::move(options)) {
    // Rooms that a script opens or looks for stay among its own peers, whatever else runs beside it.
    NetSettings::Current().firstPort = OwnTestPorts();
    if (Scene::Exists(kFirstScene)) Scene::Load(kFirstScene);
}

void PlaytestSession::RunFrames(int count) {
    // Once the system has asked the process to end, the game goes on until it has quit, which it does in the next
    // frame, and then the script stops.
    for (int frame = 0; (frame < count || stop_signals::Received()) && !App::QuitRequested(); ++frame) {
        const auto frameEnd = std::chrono::steady_clock::now() + std::chrono::duration<double>(App::kSimulatedFrame);
        app_.RunFrame();
        // Other peers, and the network's timers, keep real time.
        if (Network::IsRunning()) std::this_thread::sleep_until(frameEnd);
    }
    if (const int signal = stop_signals::Received()) throw Stopped{signal};
}

void PlaytestSession::Execute(std::string_view line) {
    const std::vector<std::string> words = SplitWords(line);
    if (words.empty()) return;
    const PlaytestCommand* twoWords = words.size() > 1 ? FindCommand(words[0] + " " + words[1]) : nullptr;
    const PlaytestCommand* command = twoWords ? twoWords : FindCommand(words[0]);
    if (!command) Fail("there is no such command; `playtest --help` lists them");
    command->run(*this, Arguments({words.begin() + (twoWords ? 2 : 1), words.end()}));
}

void PlaytestSession::Print(std::string_view line) {
    std::puts(std::string(line).c_str());
    std::fflush(stdout);
}

}  // namespace gloam
