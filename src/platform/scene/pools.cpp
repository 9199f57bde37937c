#include "platform/scene/pools.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

#include "platform/common/freed_marks.h"
#include "platform/common/lasting_memory.h"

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
// How much of a block that is being freed is read for the mark of one freed before.
constexpr std::size_t kMarkRead = 16;
static_assert(kLargest * 8 <= kSlab, "a slab holds several of the largest blocks");

// Slabs are mapped from the system by themselves, so that one that is given back leaves no hole in the general heap,
// and the pages of one can be given back while it is held. A page starts on a line.
char* MapSlab() {
    void* const slab = mmap(nullptr, kSlab, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (slab == MAP_FAILED) throw std::bad_alloc();
    return static_cast<char*>(slab);
}

void UnmapSlab(char* slab) {
    munmap(slab, kSlab);
}

// The pages of a slab that hold no block in use, its uncut end among them, go back to the system. They come back
// filled with zeros when next written, as a free block may be.
void ForgetFreePages(char* slab, std::size_t block, std::size_t cut, const std::vector<bool>& isFree) {
    static const auto kPage = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const auto pageIsFree = [&](std::size_t page) {
        const std::size_t first = page * kPage / block;
        const std::size_t last = std::min(((page + 1) * kPage - 1) / block, cut == 0 ? 0 : cut - 1);
        for (std::size_t index = first; index < cut && index <= last; ++index) {
            if (!isFree[index]) return false;
        }
        return true;
    };
    for (std::size_t page = 0, pages = kSlab / kPage; page < pages;) {
        if (!pageIsFree(page)) {
            ++page;
            continue;
        }
        std::size_t end = page + 1;
        while (end < pages && pageIsFree(end)) ++end;
        madvise(slab + page * kPage, (end - page) * kPage, MADV_DONTNEED);
        page = end;
    }
}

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
        // Templates and what else lasts keep out of the slabs, which the scenes' objects come and go in.
        if (LastingMemory::Active()) {
            if (void* const address = LastingMemory::Allocate(size)) return address;
        }
        const std::lock_guard lock(mutex_);
        Pool& pool = pools_[(size + kGrain - 1) / kGrain];
        const std::size_t block = BlockOf(size);
        if (!pool.free.empty()) {
            void* const address = pool.free.back();
            pool.free.pop_back();
            inUse_ += block;
            if (freed_marks::kOn && !freed_marks::MarkedOrGivenBack(address, block)) {
                freed_marks::Fail("the scene pools", "was written after it was freed", address, block);
            }
            return address;
        }
        if (pool.end - pool.next < static_cast<std::ptrdiff_t>(block)) {
            // Slabs start on a line, so that in a pool of blocks of whole lines each block starts on one too.
            pool.next = MapSlab();
            pool.end = pool.next + kSlab;
            pool.slabs.push_back(pool.next);
        }
        inUse_ += block;
        return std::exchange(pool.next, pool.next + block);
    }

    void GiveBackEmpty() {
        const std::lock_guard lock(mutex_);
        for (std::size_t grains = 1; grains < pools_.size(); ++grains) GiveBackEmpty(pools_[grains], grains * kGrain);
    }

    std::size_t SlabBytes() {
        const std::lock_guard lock(mutex_);
        std::size_t slabs = 0;
        for (const Pool& pool : pools_) slabs += pool.slabs.size();
        return slabs * kSlab;
    }

    void Free(void* address, std::size_t size) {
        if (!kPooled || size > kLargest) return ToHeap(address, size);
        if (LastingMemory::Holds(address)) return LastingMemory::Free(address);
        const std::lock_guard lock(mutex_);
        Pool& pool = pools_[(size + kGrain - 1) / kGrain];
        const std::size_t block = BlockOf(size);
        if constexpr (freed_marks::kOn) {
            // A block that starts with the mark is looked for among the free ones: a live one seldom does, since a
            // scene object or a component starts with the address of its class's table.
            if (freed_marks::Marked(address, std::min(block, kMarkRead)) &&
                std::ranges::find(pool.free, address) != pool.free.end()) {
                freed_marks::Fail("the scene pools", "was freed twice", address, block);
            }
            freed_marks::Mark(address, block);
        }
        pool.free.push_back(address);
        inUse_ -= block;
    }

    std::size_t BytesInUse() {
        const std::lock_guard lock(mutex_);
        return inUse_;
    }

private:
    static std::size_t BlockOf(std::size_t size) { return (size + kGrain - 1) / kGrain * kGrain; }

    struct Pool {
        char* next = nullptr;  // in the newest slab
        char* end = nullptr;
        std::vector<void*> free;  // taken again last freed first
        std::vector<char*> slabs;
    };

    // A slab is empty when every block cut from it is free; it goes back whole. Of the others, the pages that hold only
    // free blocks go back. The free blocks of the slabs kept keep their order.
    static void GiveBackEmpty(Pool& pool, std::size_t block) {
        if (pool.slabs.empty()) return;
        std::ranges::sort(pool.slabs);
        const auto slabOf = [&](const void* address) {
            const auto after = std::ranges::upper_bound(pool.slabs, static_cast<const char*>(address));
            return static_cast<std::size_t>(after - pool.slabs.begin() - 1);
        };
        const std::size_t perSlab = kSlab / block;
        std::vector<std::vector<bool>> isFree(pool.slabs.size(), std::vector<bool>(perSlab));
        std::vector<std::size_t> freeIn(pool.slabs.size());
        for (const void* address : pool.free) {
            const std::size_t slab = slabOf(address);
            const auto index = static_cast<std::size_t>(static_cast<const char*>(address) - pool.slabs[slab]) / block;
            // A block that was freed twice while its page was given back, and so held no mark, is on the list twice.
            if (freed_marks::kOn && isFree[slab][index]) {
                freed_marks::Fail("the scene pools", "was freed twice", address, block);
            }
            isFree[slab][index] = true;
            ++freeIn[slab];
        }
        const char* const newest = pool.end ? pool.end - kSlab : nullptr;
        std::vector<bool> empty(pool.slabs.size());
        for (std::size_t slab = 0; slab < pool.slabs.size(); ++slab) {
            char* const start = pool.slabs[slab];
            const auto cut = start == newest ? static_cast<std::size_t>(pool.next - start) / block : perSlab;
            empty[slab] = freeIn[slab] == cut;
            if (!empty[slab]) ForgetFreePages(start, block, cut, isFree[slab]);
        }
        if (std::ranges::find(empty, true) != empty.end()) {
            std::erase_if(pool.free, [&](const void* address) { return empty[slabOf(address)]; });
            for (std::size_t slab = 0; slab < pool.slabs.size(); ++slab) {
                if (!empty[slab]) continue;
                if (pool.slabs[slab] == newest) pool.next = pool.end = nullptr;
                UnmapSlab(pool.slabs[slab]);
                pool.slabs[slab] = nullptr;
            }
            std::erase(pool.slabs, nullptr);
        }
        // The list grew to hold every block that the scene freed.
        pool.free.shrink_to_fit();
    }

    std::mutex mutex_;
    std::array<Pool, kLargest / kGrain + 1> pools_;
    std::size_t inUse_ = 0;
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

void GiveBackEmptySlabs() {
    Objects().GiveBackEmpty();
    Components().GiveBackEmpty();
}

std::size_t SlabBytes() {
    return Objects().SlabBytes() + Components().SlabBytes();
}

std::size_t BytesInUse() {
    return Objects().BytesInUse() + Components().BytesInUse();
}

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
