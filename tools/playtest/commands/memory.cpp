// Resident memory, to tell a game that keeps what it no longer needs from one that holds steady.
#include <fstream>

#include "platform/scene/memory_use.h"
#include "playtest/command.h"

#if defined(__SANITIZE_ADDRESS__)
// Declared by hand, and only where the address sanitizer's runtime is there to provide it.
extern "C" void __sanitizer_print_memory_profile(std::size_t top_percent, std::size_t max_number_of_contexts);
#endif

namespace gloam {
namespace {

// The kB of /proc are units of 1024 bytes.
constexpr double kKibibytesPerMebibyte = 1024;

double ResidentMebibytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // From a line such as "VmRSS:   204800 kB" the number is read from its first digit up to
        // the space, which gives 200.
        if (line.starts_with("VmRSS:"))
            return std::stod(line.substr(line.find_first_of("0123456789"))) / kKibibytesPerMebibyte;
    }
    // Reached if the file cannot be opened or has no such line, since the loop then simply ends.
    Playtest::Fail("the resident memory cannot be read");
}

// Empty until `memory mark`. It outlasts the command, so later commands compare with it, and a new
// mark replaces it.
std::optional<double> marked;

}  // namespace

PLAYTEST_COMMAND("memory", "[mark | within MB | blocks]",
                 "prints the resident memory; mark: remembers it; within: fails if it has grown more since the mark; "
                 "blocks: prints the blocks in use, and under the address sanitizer every live block by the calls "
                 "that made it, most first, which sees what the lasting region and the pools hold in other builds") {
    // Measured first, before the command's own printing can add to it.
    const double now = ResidentMebibytes();
    const std::string how = args.Size() > 0 ? args.Text(0) : "";
    if (how == "blocks") {
        const MemoryUse use = MemoryUse::Read();
        playtest.Print(Format("memory: {0:F0} MB resident, {1:F0} MB of it anonymous, {2:F3} MB in blocks in use", now,
                              static_cast<double>(use.anonymous) / (1 << 20),
                              static_cast<double>(use.heapInUse) / (1 << 20)));
#if defined(__SANITIZE_ADDRESS__)
        // All of the memory and up to about a million contexts, so that the list is not cut short
        // early.
        __sanitizer_print_memory_profile(100, 1 << 20);
#endif
        return;
    }
    if (how == "mark") marked = now;
    playtest.Print(marked && how != "mark"
                       ? Format("memory: {0:F0} MB resident, {1:+F0} MB since the mark", now, now - *marked)
                       : Format("memory: {0:F0} MB resident", now));
    if (how != "within") return;
    if (!marked) Playtest::Fail("no mark has been set");
    // Only growth can fail: with a mark at 200, 230 now and `within 25`, 30 is too much, while
    // exactly 25 more, or a shrinking, passes.
    if (now - *marked > args.Number(1)) {
        Playtest::Fail(Format("resident memory grew by {0:F0} MB, more than {1:F0}", now - *marked, args.Number(1)));
    }
}

}  // namespace gloam
