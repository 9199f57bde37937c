#include <gtest/gtest.h>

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
