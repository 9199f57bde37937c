#include "platform/common/lasting_memory.h"

#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/common/freed_marks.h"
#include "platform/scene/pools.h"

namespace gloam {
namespace {

// The sanitizer builds keep everything in the general heap.
bool RegionInUse() {
    const LastingMemory scope;
    return LastingMemory::Active();
}

// A run of play: many short-lived blocks, and now and then one that lasts, as an item's texts are first read in the
// middle of a floor. Outside a lasting scope each of those keeps resident the page that it was cut from, once all the
// rest is freed; inside one they lie apart, and the pages go back.
std::pair<std::size_t, std::size_t> PagesKeptAfterPlay(bool lasting,
                                                       std::vector<std::unique_ptr<std::string>>& lasted) {
    constexpr int kLasting = 2000, kShortPerLasting = 16;
    static std::array<char*, kLasting * kShortPerLasting> shortLived;
    for (int i = 0, made = 0; i < kLasting; ++i) {
        for (int j = 0; j < kShortPerLasting; ++j) {
            shortLived[made] = new char[240];
            std::fill_n(shortLived[made++], 240, 'x');
        }
        std::optional<LastingMemory> scope;
        if (lasting) scope.emplace();
        lasted.push_back(std::make_unique<std::string>(40, 'k'));
    }
    // The pages that the short-lived blocks were cut from, and of them those that stay resident once they are freed.
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    std::vector<std::uintptr_t> pages;
    for (const char* block : shortLived) pages.push_back(reinterpret_cast<std::uintptr_t>(block) / page * page);
    std::ranges::sort(pages);
    pages.erase(std::ranges::unique(pages).begin(), pages.end());
    for (char* block : shortLived) delete[] block;
    malloc_trim(0);
    std::size_t kept = 0;
    for (const std::uintptr_t start : pages) {
        unsigned char resident = 0;
        // A page that is no longer mapped, at the heap's end, went back too.
        if (mincore(reinterpret_cast<void*>(start), page, &resident) == 0 && (resident & 1)) ++kept;
    }
    return {pages.size(), kept};
}

TEST(LastingMemory, WhatLastsKeepsNoPageOfWhatWasShortLived) {
    if (!RegionInUse()) GTEST_SKIP() << "under the sanitizers everything comes from the general heap";
    std::vector<std::unique_ptr<std::string>> kept;
    kept.reserve(4000);
    // About 2,000 pages are cut for the short-lived blocks, with one that lasts in each. The lasting go first, since
    // the others would keep the pages that they are cut from in the next play.
    const auto [cutLasting, keptLasting] = PagesKeptAfterPlay(true, kept);
    const auto [cut, keptOtherwise] = PagesKeptAfterPlay(false, kept);
    EXPECT_GT(cutLasting, 1500u);
    EXPECT_LT(keptLasting, cutLasting / 20) << "of " << cutLasting;
    EXPECT_GT(keptOtherwise, cut * 9 / 10) << "of " << cut;
    for (std::size_t i = 0; i < 2000; ++i) {
        EXPECT_TRUE(LastingMemory::Holds(kept[i].get()));
        EXPECT_TRUE(LastingMemory::Holds(kept[i]->data()));
        EXPECT_EQ(*kept[i], std::string(40, 'k'));
    }
}

TEST(LastingMemory, ScopesNestStandAsideAndTakeBackWhatIsFreed) {
    if (!RegionInUse()) GTEST_SKIP() << "under the sanitizers everything comes from the general heap";
    const auto lasts = [](std::size_t size) {
        void* const block = ::operator new(size);
        const bool held = LastingMemory::Holds(block);
        ::operator delete(block);
        return held;
    };
    EXPECT_FALSE(lasts(64));
    {
        const LastingMemory outer;
        EXPECT_TRUE(lasts(64));
        {
            const LastingMemory inner;
            EXPECT_TRUE(lasts(8192));
            EXPECT_FALSE(lasts(8193)) << "a large block fills its own pages";
        }
        EXPECT_TRUE(lasts(1));
        {
            const LastingMemory::Aside aside;
            EXPECT_FALSE(LastingMemory::Active());
            EXPECT_FALSE(lasts(64));
        }
        EXPECT_TRUE(LastingMemory::Active());

        // A freed block is taken again by the next of its size, also when another thread freed it.
        auto* const first = new std::array<char, 700>;
        std::thread([first] { delete first; }).join();
        auto* const again = new std::array<char, 690>;
        EXPECT_EQ(static_cast<void*>(again), static_cast<void*>(first));
        delete again;

        // Scene objects and components made while something lasting loads keep out of the pools' slabs, and a block
        // of whole cache lines still starts on one.
        const std::size_t slabs = pools::SlabBytes();
        void* const object = pools::ForObject(640);
        EXPECT_TRUE(LastingMemory::Holds(object));
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(object) % 64, 0u);
        EXPECT_EQ(pools::SlabBytes(), slabs);
        pools::FreeObject(object, 640);
        EXPECT_EQ(pools::ForComponent(640), object);
        pools::FreeComponent(object, 640);
    }
    EXPECT_FALSE(LastingMemory::Active());
    EXPECT_FALSE(lasts(64));
}

// Neither the region nor the pools are watched by a sanitizer, so the builds that keep assertions mark what they take
// back: a second free, or a write to a freed block, ends the program where it is found.
// The faults below are made on purpose, out of the compiler's sight.
template <typename T>
T* Hidden(T* address) {
    T* volatile hidden = address;
    return hidden;
}

TEST(LastingMemory, ABlockFreedTwiceOrWrittenAfterItWasFreedStopsTheProgram) {
    if (!RegionInUse() || !freed_marks::kOn) GTEST_SKIP() << "only the development build marks freed blocks";
    const auto lasting = [](std::size_t size) {
        const LastingMemory scope;
        return ::operator new(size);
    };
    EXPECT_DEATH(
        {
            void* const block = lasting(96);
            void* const again = Hidden(block);
            ::operator delete(block);
            ::operator delete(again);
        },
        "the lasting region: the block of 96 bytes at 0x[0-9a-f]+ was freed twice");
    EXPECT_DEATH(
        {
            auto* const block = static_cast<char*>(lasting(200));
            ::operator delete(Hidden(block + 16));
        },
        "was freed twice, or was never given");
    EXPECT_DEATH(
        {
            auto* const block = static_cast<char*>(lasting(300));
            char* const stale = Hidden(block);
            ::operator delete(block);
            stale[299] = 1;
            ::operator delete(lasting(300));
        },
        "the lasting region: the block of 304 bytes at 0x[0-9a-f]+ was written after it was freed");
    EXPECT_DEATH(
        {
            void* const block = pools::ForComponent(200);
            std::memset(block, 1, 200);
            pools::FreeComponent(block, 200);
            pools::FreeComponent(Hidden(block), 200);
        },
        "the scene pools: the block of 208 bytes at 0x[0-9a-f]+ was freed twice");
    EXPECT_DEATH(
        {
            auto* const block = static_cast<char*>(pools::ForObject(200));
            std::memset(block, 1, 200);
            pools::FreeObject(block, 200);
            Hidden(block)[100] = 0;
            pools::ForObject(200);
        },
        "the scene pools: the block of 208 bytes at 0x[0-9a-f]+ was written after it was freed");

    // What is freed and taken again in order passes, also where the pages of the free blocks went back while the first
    // block kept its slab.
    std::vector<void*> blocks;
    for (int i = 0; i < 64; ++i) blocks.push_back(pools::ForComponent(1000));
    for (void* block : blocks) std::memset(block, 7, 1000);
    for (std::size_t i = 1; i < blocks.size(); ++i) pools::FreeComponent(blocks[i], 1000);
    const std::size_t slabs = pools::SlabBytes();
    pools::GiveBackEmptySlabs();
    EXPECT_EQ(pools::SlabBytes(), slabs);
    for (std::size_t i = 1; i < blocks.size(); ++i) std::memset(blocks[i] = pools::ForComponent(1000), 7, 1000);
    for (void* block : blocks) pools::FreeComponent(block, 1000);
    void* const once = lasting(48);
    ::operator delete(once);
    EXPECT_EQ(lasting(40), once);
}

}  // namespace
}  // namespace gloam
