#include "platform/scene/memory_use.h"

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "platform/common/lasting_memory.h"
#include "platform/scene/pools.h"

#if defined(__SANITIZE_ADDRESS__)
extern "C" {
std::size_t __sanitizer_get_current_allocated_bytes();
std::size_t __sanitizer_get_heap_size();
}
#endif

namespace gloam {
namespace {

#if defined(__SANITIZE_ADDRESS__)
// Where the sanitizer keeps the shadow of the heap on this processor: an eighth of the address room, a byte for each
// eight of the heap's.
constexpr unsigned long kShadowStart = 0x00007fff8000UL;
constexpr unsigned long kShadowEnd = 0x10007fff8000UL;

// The anonymous pages of the mappings that lie in the shadow. Read without the heap: the figures are of it.
std::size_t ShadowBytes() {
    std::FILE* const maps = std::fopen("/proc/self/smaps", "re");
    if (!maps) return 0;
    char line[512];
    bool inShadow = false;
    std::size_t kibibytes = 0;
    while (std::fgets(line, sizeof line, maps)) {
        unsigned long start = 0, end = 0, size = 0;
        char dash = 0;
        if (std::sscanf(line, "%lx%c%lx ", &start, &dash, &end) == 3 && dash == '-') {
            inShadow = start >= kShadowStart && end <= kShadowEnd;
        } else if (inShadow && std::sscanf(line, "Anonymous: %lu kB", &size) == 1) {
            kibibytes += size;
        }
    }
    std::fclose(maps);
    return kibibytes * 1024;
}
#endif

}  // namespace

bool MemoryUse::Sanitized() {
#if defined(__SANITIZE_ADDRESS__)
    return true;
#else
    return false;
#endif
}

// The pages that are shared are those of files and of shared memory; the others are the program's own.
MemoryUse MemoryUse::Read() {
    MemoryUse use;
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0, resident = 0, shared = 0;
    statm >> pages >> resident >> shared;
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    use.resident = resident * page;
    use.anonymous = (resident - std::min(shared, resident)) * page;
#if defined(__SANITIZE_ADDRESS__)
    use.heapInUse = __sanitizer_get_current_allocated_bytes();
    use.sanitizerHeap = __sanitizer_get_heap_size();
    use.sanitizerShadow = ShadowBytes();
#else
#ifdef __GLIBC__
    const struct mallinfo2 heap = mallinfo2();
    use.heapInUse = heap.uordblks + heap.hblkhd;
#endif
    use.heapInUse += LastingMemory::BytesInUse() + pools::BytesInUse();
#endif
    return use;
}

}  // namespace gloam
