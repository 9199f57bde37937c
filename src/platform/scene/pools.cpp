#include "platform/scene/pools.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

namespace gloam::pools {
namespace {

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer watches the general heap alone: under it, what is freed goes back there, to be caught if used again.
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kGrain = 16;  // as the general heap aligns
constexpr std::size_t kLine = 64;   // a cache line
constexpr std::size_t kSlab = 64 * 1024;

// A block of whole lines starts on a line, as a class aligned to lines needs.
void* FromHeap(std::size_t size) {
    return size % kLine == 0 ? ::operator new (size, std::align_val_t{kLine}) : ::operator new(size);
}

void ToHeap(void* address, std::size_t size) {
    if (size % kLine == 0) return ::operator delete (address, std::align_val_t{kLine});
    ::operator delete(address);
}

class SizePools {
public:
    void* Allocate(std::size_t size) {
        if (!kPooled || size > kLargest) return FromHeap(size);
        const std::lock_guard lock(mutex_);
        Pool& pool = pools_[(size + kGrain - 1) / kGrain];
        if (!pool.free.empty()) {
            void* const address = pool.free.back();
            pool.free.pop_back();
            return address;
        }
        const std::size_t block = (size + kGrain - 1) / kGrain * kGrain;
        if (pool.end - pool.next < static_cast<std::ptrdiff_t>(block)) {
            const std::size_t slab = std::max(kSlab, block * 8);
            // Slabs start on a line, so that in a pool of blocks of whole lines each block starts on one too.
            pool.next = static_cast<char*>(::operator new (slab, std::align_val_t{kLine}));
            pool.end = pool.next + slab;
        }
        return std::exchange(pool.next, pool.next + block);
    }

    void Free(void* address, std::size_t size) {
        if (!kPooled || size > kLargest) return ToHeap(address, size);
        const std::lock_guard lock(mutex_);
        pools_[(size + kGrain - 1) / kGrain].free.push_back(address);
    }

private:
    struct Pool {
        char* next = nullptr;
        char* end = nullptr;
        std::vector<void*> free;  // taken again last freed first
    };

    std::mutex mutex_;
    std::array<Pool, kLargest / kGrain + 1> pools_;
};

// Never destroyed: objects may outlive any order of static destruction.
SizePools& Objects() {
    static auto* const pools = new SizePools;
    return *pools;
}

SizePools& Components() {
    static auto* const pools = new SizePools;
    return *pools;
}

}  // namespace

void* ForObject(std::size_t size) {
    return Objects().Allocate(size);
}

void FreeObject(void* address, std::size_t size) {
    Objects().Free(address, size);
}

void* ForComponent(std::size_t size) {
    return Components().Allocate(size);
}

void FreeComponent(void* address, std::size_t size) {
    Components().Free(address, size);
}

}  // namespace gloam::pools
