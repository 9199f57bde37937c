/*
 * Keeps a short log in memory and, when UpdateNetworkStateText is called, rewrites both labels
 * from that log and the current network flags.
 */
#include "game/coop/lobby_console.h"

#include "platform/common/calendar.h"
#include "platform/common/text.h"
#include "platform/replication/network.h"
#include "platform/widgets/label.h"

namespace gloam {

namespace {

constexpr int kMostLines = 22;

std::string Flag(std::string_view name, bool set) {
    return Format("\n<color={0}>{1}: {2}</color>", set ? "green" : "red", name, set);
}

}  // namespace

REFLECT(LobbyConsole, Component) {
    FIELDS(debugBtn_shutdown, debugScrollGo, networkStateTxt, networkStateLogs);
    METHODS(AddLog, UpdateNetworkStateText, DebugBtn_Shutdown, DebugBtn_ClearLogs, DebugBtn_DisableLogs);
}

void LobbyConsole::AddLog(const std::string& text) {
    const DateTime now = Calendar::Now();
    // Minutes and seconds are not padded, so five past and seven seconds reads [5:7]. New lines go
    // in front, which makes the one dropped at the 23rd the oldest.
    logs.insert(logs.begin(), Format("> [{0}:{1}] {2}", now.minute, now.second, text));
    if (Count(logs) > kMostLines) logs.pop_back();
}

void LobbyConsole::UpdateNetworkStateText() {
    debugBtn_shutdown->SetActive(false);
    // The colour goes on a copy, so the stored lines stay plain and only the newest is orange.
    std::vector<std::string> lines = logs;
    if (!lines.empty()) lines.front() = "<color=Orange>" + lines.front() + "</color>";
    networkStateLogs->SetText(text::Join(lines, "\n"));
    networkStateTxt->SetText("<color=yellow>----------</color>" + Flag("IsRunning", Network::IsRunning()) +
                             Flag("IsConnected", Network::IsConnected()));
}

void LobbyConsole::DebugBtn_Shutdown() {
    Network::ShutdownNow();
}

}  // namespace gloam
