#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <random>

#include "platform/scene/pools.h"

namespace gloam {
namespace {

struct Block {
    unsigned char* address;
    std::size_t size;
    unsigned char mark;
};

// Blocks of many sizes, some freed and made again between, each filled with its own mark: any two that overlapped
// would spoil one another's.
TEST(Pools, BlocksOfEverySizeStayApartThroughFreesAndReuse) {
    std::mt19937 random(7);
    std::uniform_int_distribution<std::size_t> sizes(1, pools::kLargest + 200);
    std::vector<Block> live;
    const auto make = [&](unsigned char mark) {
        const std::size_t size = sizes(random);
        auto* const address = static_cast<unsigned char*>(pools::ForComponent(size));
        std::memset(address, mark, size);
        live.push_back({address, size, mark});
    };
    for (int round = 0; round < 6; ++round) {
        for (int i = 0; i < 400; ++i) make(static_cast<unsigned char>(round * 40 + i % 40));
        std::ranges::shuffle(live, random);
        for (std::size_t i = 0; i < live.size() / 2; ++i) pools::FreeComponent(live[i].address, live[i].size);
        live.erase(live.begin(), live.begin() + static_cast<std::ptrdiff_t>(live.size() / 2));
    }
    for (const Block& block : live) {
        ASSERT_TRUE(std::all_of(block.address, block.address + block.size, [&](auto byte) {
            return byte == block.mark;
        })) << block.size;
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(block.address) % alignof(std::max_align_t), 0u);
        pools::FreeComponent(block.address, block.size);
    }
}

TEST(Pools, OneSizeMadeInTurnLiesInTurn) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "under the address sanitizer every block comes from the general heap";
#endif
    constexpr std::size_t kSize = 336;  // no scene object has this size, so the pool starts empty
    std::vector<char*> made;
    for (int i = 0; i < 20; ++i) {
        made.push_back(static_cast<char*>(pools::ForObject(kSize)));
        pools::FreeComponent(pools::ForComponent(kSize), kSize);  // another family keeps to its own slabs
    }
    int inTurn = 0;
    for (std::size_t i = 1; i < made.size(); ++i) inTurn += made[i] - made[i - 1] == static_cast<std::ptrdiff_t>(kSize);
    EXPECT_GE(inTurn, 18);  // a new slab may break the run once
    for (char* address : made) pools::FreeObject(address, kSize);
    EXPECT_EQ(pools::ForObject(kSize), made.back()) << "the last freed is taken first";
    pools::FreeObject(made.back(), kSize);
}

// The slabs in which nothing is left go back, the others stay with their blocks as they were, and the pool goes on
// handing out the blocks that it kept.
TEST(Pools, SlabsInWhichNothingIsLeftGoBack) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "under the address sanitizer every block comes from the general heap";
#endif
    constexpr std::size_t kSize = 336;  // no scene object has this size, so the pool starts empty
    const std::size_t before = pools::SlabBytes();
    std::vector<char*> made;
    for (int i = 0; i < 1000; ++i) {
        made.push_back(static_cast<char*>(pools::ForObject(kSize)));
        std::memset(made.back(), 1, kSize);
    }
    const std::size_t slab = (pools::SlabBytes() - before) / 6;  // 195 blocks to a slab
    ASSERT_GT(slab, 0u);
    const std::vector<char*> kept = {made[300], made[999]};  // in the second slab, and in the newest
    for (char* address : kept) std::memset(address, 7, kSize);
    for (char* address : made) {
        if (std::ranges::find(kept, address) == kept.end()) pools::FreeObject(address, kSize);
    }
    pools::GiveBackEmptySlabs();
    EXPECT_EQ(pools::SlabBytes() - before, 2 * slab);
    // Of the slabs kept, only the pages of the blocks kept stay resident.
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto pageOf = [&](const char* address) { return reinterpret_cast<std::uintptr_t>(address) / page * page; };
    for (int i = 200; i < 400; ++i) {
        if (made[i] - made[300] != (i - 300) * static_cast<std::ptrdiff_t>(kSize)) continue;  // in another slab
        const std::uintptr_t start = pageOf(made[i]);
        const bool kept = start == pageOf(made[300]) || start == pageOf(made[300] + kSize - 1);
        if (pageOf(made[i]) != pageOf(made[i] + kSize - 1) && !kept) continue;  // across two pages
        unsigned char resident = 0;
        ASSERT_EQ(mincore(reinterpret_cast<void*>(start), page, &resident), 0);
        EXPECT_EQ(resident & 1, kept ? 1 : 0) << i;
    }

    std::vector<char*> again;
    for (int i = 0; i < 500; ++i) {
        again.push_back(static_cast<char*>(pools::ForObject(kSize)));
        std::memset(again.back(), 2, kSize);
    }
    for (char* address : kept) {
        EXPECT_TRUE(std::all_of(address, address + kSize, [](char byte) { return byte == 7; }));
        pools::FreeObject(address, kSize);
    }
    for (char* address : again) pools::FreeObject(address, kSize);
    pools::GiveBackEmptySlabs();
    EXPECT_EQ(pools::SlabBytes(), before);
}

// Scene objects are aligned to cache lines, from a slab or, past the largest size, from the heap.
TEST(Pools, BlocksOfWholeLinesStartOnALine) {
    for (const std::size_t size : {std::size_t{64}, std::size_t{384}, pools::kLargest + 64}) {
        std::vector<void*> made;
        for (int i = 0; i < 300; ++i) {
            made.push_back(pools::ForObject(size));
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(made.back()) % 64, 0u) << size;
        }
        for (void* address : made) pools::FreeObject(address, size);
        void* const again = pools::ForComponent(size);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(again) % 64, 0u) << size;
        pools::FreeComponent(again, size);
    }
}

}  // namespace
}  // namespace gloam
