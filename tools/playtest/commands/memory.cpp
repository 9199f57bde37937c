// Resident memory, to tell a game that keeps what it no longer needs from one that holds steady.
#include <fstream>

#include "playtest/command.h"

namespace gloam {
namespace {

constexpr double kKibibytesPerMebibyte = 1024;

double ResidentMebibytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:"))
            return std::stod(line.substr(line.find_first_of("0123456789"))) / kKibibytesPerMebibyte;
    }
    Playtest::Fail("the resident memory cannot be read");
}

std::optional<double> marked;

}  // namespace

PLAYTEST_COMMAND("memory", "[mark | within MB]",
                 "prints the resident memory; mark: remembers it; within: fails if it has grown more since the mark") {
    const double now = ResidentMebibytes();
    const std::string how = args.Size() > 0 ? args.Text(0) : "";
    if (how == "mark") marked = now;
    playtest.Print(marked && how != "mark"
                       ? Format("memory: {0:F0} MB resident, {1:+F0} MB since the mark", now, now - *marked)
                       : Format("memory: {0:F0} MB resident", now));
    if (how != "within") return;
    if (!marked) Playtest::Fail("no mark has been set");
    if (now - *marked > args.Number(1)) {
        Playtest::Fail(Format("resident memory grew by {0:F0} MB, more than {1:F0}", now - *marked, args.Number(1)));
    }
}

}  // namespace gloam
