#include "platform/common/lasting_memory.h"

#include <sys/mman.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>

#include "platform/common/freed_marks.h"

namespace gloam {
namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// The sanitizers watch the general heap alone: under them everything stays there, to be caught if misused.
constexpr bool kInUse = false;
#else
constexpr bool kInUse = true;
#endif

// Address room only: pages become resident as blocks are cut.
constexpr std::size_t kReserved = std::size_t{1} << 32;
// Blocks of one size are cut one after another from runs of this size; a run holds blocks of one size only, so a
// block's size follows from its address.
constexpr std::size_t kRun = 64 * 1024;
constexpr std::size_t kRuns = kReserved / kRun;
// Sizes above this come from the general heap, lasting or not: they fill their pages themselves.
constexpr std::size_t kLargest = 8192;
constexpr std::size_t kGrain = 16;
constexpr std::size_t kFine = 1024;  // up to here sizes go by the grain, above it four to a doubling

constexpr std::size_t kFineSizes = kFine / kGrain;
constexpr std::size_t kSizes = kFineSizes + 4 * 3;  // 1280 ... 8192

constexpr std::size_t SizeOf(std::size_t index) {
    if (index < kFineSizes) return (index + 1) * kGrain;
    const std::size_t step = index - kFineSizes;  // 0 ... 11
    const std::size_t doubling = kFine << (step / 4);
    return doubling + doubling / 4 * (step % 4 + 1);
}
static_assert(SizeOf(kSizes - 1) == kLargest);
static_assert(SizeOf(kFineSizes) % 256 == 0, "the coarse sizes keep blocks of whole lines on lines");

std::size_t IndexOf(std::size_t size) {
    if (size <= kFine) return size == 0 ? 0 : (size - 1) / kGrain;
    std::size_t index = kFineSizes;
    while (SizeOf(index) < size) ++index;
    return index;
}

struct Region {
    std::mutex mutex;
    char* top = nullptr;               // where the next run starts
    std::array<void*, kSizes> free{};  // each block's first word leads to the next
    std::array<char*, kSizes> next{};
    std::array<char*, kSizes> end{};
    std::array<std::uint8_t, kRuns> sizeOfRun{};
    std::size_t cut = 0;
    std::size_t inUseBytes = 0;
    // Where freed blocks are marked, a bit for each grain that starts a block in use: what is freed must be one.
    std::uint64_t* given = nullptr;

    bool Given(std::size_t grain) const { return (given[grain / 64] >> (grain % 64)) & 1; }
    void SetGiven(std::size_t grain, bool isGiven) {
        const std::uint64_t bit = std::uint64_t{1} << (grain % 64);
        given[grain / 64] = isGiven ? given[grain / 64] | bit : given[grain / 64] & ~bit;
    }
};

// Set once, before any block is cut, and never unmapped: blocks may be freed during static destruction.
std::atomic<char*> base{nullptr};
Region* region = nullptr;
std::once_flag reserving;

thread_local int depth = 0;

Region* Reserve() {
    std::call_once(reserving, [] {
        void* const room =
            mmap(nullptr, kReserved, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        void* const memory = room == MAP_FAILED ? nullptr : std::malloc(sizeof(Region));
        if (!memory) return;
        void* marks = nullptr;
        if constexpr (freed_marks::kOn) {
            marks = mmap(nullptr, kReserved / kGrain / 8, PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
            if (marks == MAP_FAILED) return std::free(memory);
        }
        region = new (memory) Region;
        region->given = static_cast<std::uint64_t*>(marks);
        region->top = static_cast<char*>(room);
        base.store(static_cast<char*>(room), std::memory_order_release);
    });
    return region;
}

}  // namespace

LastingMemory::LastingMemory() {
    ++depth;
}

LastingMemory::~LastingMemory() {
    --depth;
}

LastingMemory::Aside::Aside() : depth_(depth) {
    depth = 0;
}

LastingMemory::Aside::~Aside() {
    depth = depth_;
}

bool LastingMemory::Active() {
    return kInUse && depth > 0;
}

void* LastingMemory::Allocate(std::size_t size) {
    if (!kInUse || size > kLargest) return nullptr;
    Region* const room = Reserve();
    if (!room) return nullptr;
    const std::size_t index = IndexOf(size);
    const std::lock_guard lock(room->mutex);
    const std::size_t block = SizeOf(index);
    char* const start = base.load(std::memory_order_relaxed);
    if (void* const address = room->free[index]) {
        if constexpr (freed_marks::kOn) {
            // The first word leads to the next free block; the rest holds the mark.
            if (!freed_marks::Marked(static_cast<char*>(address) + sizeof(void*), block - sizeof(void*))) {
                freed_marks::Fail("the lasting region", "was written after it was freed", address, block);
            }
            room->SetGiven(static_cast<std::size_t>(static_cast<char*>(address) - start) / kGrain, true);
        }
        room->free[index] = *static_cast<void**>(address);
        room->inUseBytes += block;
        return address;
    }
    if (room->end[index] - room->next[index] < static_cast<std::ptrdiff_t>(block)) {
        if (room->top == start + kReserved) return nullptr;
        room->sizeOfRun[static_cast<std::size_t>(room->top - start) / kRun] = static_cast<std::uint8_t>(index);
        room->next[index] = room->top;
        room->end[index] = room->top + kRun / block * block;
        room->top += kRun;
    }
    room->cut += block;
    room->inUseBytes += block;
    char* const address = room->next[index];
    room->next[index] += block;
    if constexpr (freed_marks::kOn) room->SetGiven(static_cast<std::size_t>(address - start) / kGrain, true);
    return address;
}

bool LastingMemory::Holds(const void* address) {
    const char* const start = base.load(std::memory_order_acquire);
    return start && static_cast<const char*>(address) >= start && static_cast<const char*>(address) < start + kReserved;
}

void LastingMemory::Free(void* address) {
    char* const start = base.load(std::memory_order_acquire);
    const std::lock_guard lock(region->mutex);
    const auto offset = static_cast<std::size_t>(static_cast<char*>(address) - start);
    const std::size_t index = region->sizeOfRun[offset / kRun];
    if constexpr (freed_marks::kOn) {
        const std::size_t block = SizeOf(index);
        if (offset % kGrain != 0 || !region->Given(offset / kGrain)) {
            freed_marks::Fail("the lasting region", "was freed twice, or was never given", address, block);
        }
        region->SetGiven(offset / kGrain, false);
        freed_marks::Mark(static_cast<char*>(address) + sizeof(void*), block - sizeof(void*));
    }
    region->inUseBytes -= SizeOf(index);
    *static_cast<void**>(address) = region->free[index];
    region->free[index] = address;
}

std::size_t LastingMemory::CutBytes() {
    if (!base.load(std::memory_order_acquire)) return 0;
    const std::lock_guard lock(region->mutex);
    return region->cut;
}

std::size_t LastingMemory::BytesInUse() {
    if (!base.load(std::memory_order_acquire)) return 0;
    const std::lock_guard lock(region->mutex);
    return region->inUseBytes;
}

}  // namespace gloam

// Every allocation by `new` passes here, so that a lasting scope can send it to the region. Under the sanitizers the
// standard ones stay, since theirs watch what is freed.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
namespace {

void* FromHeap(std::size_t size) {
    for (;;) {
        if (void* const address = std::malloc(size == 0 ? 1 : size)) return address;
        const std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
        handler();
    }
}

void* New(std::size_t size) {
    if (gloam::depth > 0) {
        if (void* const address = gloam::LastingMemory::Allocate(size)) return address;
    }
    return FromHeap(size);
}

void Delete(void* address) noexcept {
    if (gloam::LastingMemory::Holds(address)) return gloam::LastingMemory::Free(address);
    std::free(address);
}

}  // namespace

void* operator new(std::size_t size) {
    return New(size);
}

void* operator new[](std::size_t size) {
    return New(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return New(size);
    } catch (...) {
        return nullptr;
    }
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return New(size);
    } catch (...) {
        return nullptr;
    }
}

void operator delete(void* address) noexcept {
    Delete(address);
}

void operator delete[](void* address) noexcept {
    Delete(address);
}

void operator delete(void* address, std::size_t) noexcept {
    Delete(address);
}

void operator delete[](void* address, std::size_t) noexcept {
    Delete(address);
}

void operator delete(void* address, const std::nothrow_t&) noexcept {
    Delete(address);
}

void operator delete[](void* address, const std::nothrow_t&) noexcept {
    Delete(address);
}
#endif
