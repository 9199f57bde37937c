/*
 * Searches for a block of neighbouring UDP ports, starting from one picked by process number, and
 * settles on the first whose lock file it can lock and whose ports all bind. The lock keeps out
 * other processes that search here; the bind probe catches programs that know nothing of the
 * locks.
 */
#include "playtest/ports.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "platform/replication/net_settings.h"

namespace gloam {
namespace {

constexpr int kLowestPort = 10000;
constexpr int kBlockCount = 4000;

bool IsFree(uint16_t port) {
    const int probe = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (probe < 0) return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    // The wildcard address makes the bind fail if a socket holds the port on any one local
    // address.
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    const bool bound = bind(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(probe);
    return bound;
}

// A lock on a file of the block's own, which the system lets go when the process ends.
std::optional<int> Lock(const std::filesystem::path& folder, int block) {
    const int file = open((folder / std::to_string(block)).c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
    if (file < 0) return std::nullopt;
    if (flock(file, LOCK_EX | LOCK_NB) == 0) return file;
    close(file);
    return std::nullopt;
}

uint16_t FirstPortOf(int block) {
    // The sum must fit 16 bits even for block kBlockCount, so kPortCount can be 13 at most: 10000
    // + 4000 * 13 = 62000.
    return static_cast<uint16_t>(kLowestPort + block * NetSettings::kPortCount);
}

uint16_t TakeBlock() {
    std::error_code failure;
    const std::filesystem::path folder = std::filesystem::temp_directory_path(failure) / "gloam-ports";
    std::filesystem::create_directories(folder, failure);
    // Process 9001 starts at block 1001 and process 9002 at 1002, so neighbours seldom compete.
    const int start = getpid() % kBlockCount;
    for (int tried = 0; tried < kBlockCount; ++tried) {
        const int block = (start + tried) % kBlockCount;
        const std::optional<int> lock = Lock(folder, block);
        if (!lock) continue;
        bool free = true;
        for (int offset = 0; offset < NetSettings::kPortCount && free; ++offset) {
            free = IsFree(static_cast<uint16_t>(FirstPortOf(block) + offset));
        }
        // The descriptor stays open on purpose, since closing it would release the lock.
        if (free) return FirstPortOf(block);
        close(*lock);
    }
    // Without a folder for the locks, the process's own number still keeps most tests apart.
    return FirstPortOf(start);
}

}  // namespace

uint16_t OwnTestPorts() {
    static const uint16_t first = TakeBlock();
    return first;
}

uint16_t FirstPortPastTestBlocks() {
    return FirstPortOf(kBlockCount);
}

}  // namespace gloam
