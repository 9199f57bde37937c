#include "platform/scene/memory_use.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "platform/common/lasting_memory.h"
#include "platform/scene/pools.h"

namespace gloam {
namespace {

struct Allocator {
    const char* name;
    std::function<void*(std::size_t)> take;
    std::function<void(void*, std::size_t)> give;
};

// A megabyte of blocks from each allocator shows in the blocks in use, whichever holds them in this build, and goes
// once they are freed; the pages that hold it are resident and the program's own.
TEST(MemoryUse, CountsTheBlocksOfEveryAllocator) {
    constexpr std::size_t kBlock = 2000, kBlocks = 500, kBytes = kBlock * kBlocks;
    const std::vector<Allocator> allocators = {
        {"the general heap", [](std::size_t size) { return ::operator new(size); },
         [](void* block, std::size_t) { ::operator delete(block); }},
        {"the lasting region",
         [](std::size_t size) {
             const LastingMemory scope;
             return ::operator new(size);
         },
         [](void* block, std::size_t) { ::operator delete(block); }},
        {"the pools", pools::ForComponent, pools::FreeComponent},
    };
    std::vector<void*> blocks;
    blocks.reserve(kBlocks);
    for (const Allocator& allocator : allocators) {
        // What a first block and a first reading make once (the region's own records, the reader's buffers) is made
        // before.
        allocator.give(allocator.take(kBlock), kBlock);
        MemoryUse::Read();
        const MemoryUse before = MemoryUse::Read();
        blocks.clear();
        for (std::size_t i = 0; i < kBlocks; ++i) blocks.push_back(allocator.take(kBlock));
        for (void* block : blocks) std::memset(block, 1, kBlock);
        const MemoryUse held = MemoryUse::Read();
        for (void* block : blocks) allocator.give(block, kBlock);
        const MemoryUse after = MemoryUse::Read();

        const auto grown = [&](const MemoryUse& use) {
            return static_cast<double>(use.heapInUse) - static_cast<double>(before.heapInUse);
        };
        // Beside the blocks, a header or the rest of a size each at most.
        EXPECT_GE(grown(held), kBytes) << allocator.name;
        EXPECT_LT(grown(held), kBytes + kBlocks * 64) << allocator.name;
        // The pools' list of free blocks keeps room for their addresses.
        EXPECT_GE(grown(after), 0) << allocator.name;
        EXPECT_LE(grown(after), 2 * kBlocks * sizeof(void*)) << allocator.name;
        EXPECT_GE(held.resident, held.anonymous) << allocator.name;
        EXPECT_GE(held.anonymous, kBytes) << allocator.name;
    }
    const MemoryUse now = MemoryUse::Read();
    EXPECT_EQ(now.sanitizerShadow > 0, MemoryUse::Sanitized());
    EXPECT_GE(now.sanitizerHeap, MemoryUse::Sanitized() ? now.heapInUse : 0);
}

}  // namespace
}  // namespace gloam
