#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "platform/common/random.h"
#include "platform/physics/crowd_grid.h"

namespace gloam {
namespace {

// What a tree would find: every entry whose bounds overlap the box, in the order of their places.
std::vector<ColliderLink*> Overlapping(const std::vector<CrowdGrid::Entry>& entries, const b2AABB& box) {
    std::vector<ColliderLink*> overlapping;
    for (const CrowdGrid::Entry& entry : entries) {
        if (b2TestOverlap(entry.filed, box)) overlapping.push_back(entry.link);
    }
    std::ranges::sort(overlapping);
    return overlapping;
}

std::vector<ColliderLink*> Found(const CrowdGrid& grid, const b2AABB& box) {
    std::vector<ColliderLink*> found;
    grid.ForEachNear(box, [&](ColliderLink& link) { found.push_back(&link); });
    std::ranges::sort(found);
    return found;
}

// The grid must find just what a tree would: every entry whose bounds overlap the box, each once, also where corners
// and boxes meet the cells' edges.
TEST(CrowdGrid, FindsWhatOverlapsTheBoxAsATreeWould) {
    constexpr float kFar = std::numeric_limits<float>::max();
    struct Crowd {
        const char* what;
        float spread;          // how far the crowd reaches
        float size;            // how big one may be
        bool onEdges = false;  // corners and boxes on whole units, and so on the cells' edges
    };
    const Crowd crowds[] = {
        {"a packed crowd", 20, 1.2f},
        {"bodies of all sizes, some wider than a cell", 40, 9},
        {"a crowd spread over a whole world", 1e6f, 3},
        {"one lone body", 0, 1},
        {"corners and boxes on the cells' edges", 16, 4, true},
    };
    static std::array<char, 400> places;  // what the entries point at, never read
    const auto linkAt = [](int i) { return reinterpret_cast<ColliderLink*>(&places[i]); };
    RandomSource random(5);
    CrowdGrid grid;  // one for all, as each sorting reuses what the one before left
    for (const Crowd& crowd : crowds) {
        const auto place = [&](float value) { return crowd.onEdges ? std::round(value) : value; };
        SCOPED_TRACE(crowd.what);
        const int count = crowd.spread == 0 ? 1 : 380;
        std::vector<CrowdGrid::Entry> entries;
        for (int i = 0; i < count; ++i) {
            const b2Vec2 lower{place(random.Range(-crowd.spread, crowd.spread)),
                               place(random.Range(-crowd.spread, crowd.spread))};
            const b2Vec2 size{place(random.Range(0.f, crowd.size)), place(random.Range(0.f, crowd.size))};
            entries.push_back({{lower, lower + size}, linkAt(i)});
        }
        entries.push_back({{{-kFar, -kFar}, {kFar, kFar}}, linkAt(count)});  // everywhere at once
        grid.Gathering() = entries;
        grid.Build(0b110, 7);
        EXPECT_TRUE(grid.Holds(0b110, 7));
        EXPECT_FALSE(grid.Holds(0b110, 8));
        EXPECT_FALSE(grid.Holds(0b100, 7));

        for (int look = 0; look < 200; ++look) {
            const float reach = crowd.spread * 1.2f + 2;
            const b2Vec2 center{place(random.Range(-reach, reach)), place(random.Range(-reach, reach))};
            const float radius = look % 10 == 0 ? crowd.spread * 2 + 1 : place(random.Range(0.f, 6.f));
            const b2AABB box{center - b2Vec2(radius, radius), center + b2Vec2(radius, radius)};
            ASSERT_EQ(Found(grid, box), Overlapping(entries, box)) << "look " << look;
        }
    }
}

// A grid told of every filing that changes must go on finding what the entries as filed now would give: bodies that
// stay in their cells, that cross into others, that grow wider than the cells allow, that leave the crowd's span, and
// some taken out or new, until it has put too many beside its cells and wants sorting again.
TEST(CrowdGrid, TakesInChangedFilingsAndStillFindsWhatOverlaps) {
    static std::array<char, 500> places;  // what the entries point at, never read
    const auto linkAt = [](int i) { return reinterpret_cast<ColliderLink*>(&places[i]); };
    RandomSource random(9);
    std::vector<CrowdGrid::Entry> entries;  // what is filed now
    for (int i = 0; i < 300; ++i) {
        const b2Vec2 lower{random.Range(-30.f, 30.f), random.Range(-30.f, 30.f)};
        const float size = i % 50 == 0 ? 7 : random.Range(0.5f, 1.5f);
        entries.push_back({{lower, lower + b2Vec2(size, size)}, linkAt(i)});
    }
    CrowdGrid grid;
    grid.Gathering() = entries;
    grid.Build(0b10, 100);
    uint64_t filings = 100;
    int next = 300;
    const auto lookAround = [&](int round) {
        for (int look = 0; look < 40; ++look) {
            const b2Vec2 center{random.Range(-45.f, 45.f), random.Range(-45.f, 45.f)};
            const float radius = look % 8 == 0 ? 60 : random.Range(0.f, 7.f);
            const b2AABB box{center - b2Vec2(radius, radius), center + b2Vec2(radius, radius)};
            ASSERT_EQ(Found(grid, box), Overlapping(entries, box)) << "round " << round << ", look " << look;
        }
    };
    int round = 0;
    for (; grid.Holds(0b10, filings); ++round) {
        ASSERT_TRUE(grid.Covers(1));
        ASSERT_FALSE(grid.Covers(0));
        for (int change = 0; change < 6; ++change) {
            const int which = random.Range(0, static_cast<int>(entries.size()));
            CrowdGrid::Entry& entry = entries[which];
            grid.Take(entry);
            ++filings;
            const int kind = random.Range(0, 10);
            if (kind == 0) {  // taken out
                entry = entries.back();
                entries.pop_back();
                continue;
            }
            const b2Vec2 size = entry.filed.upperBound - entry.filed.lowerBound;
            b2Vec2 lower = entry.filed.lowerBound;
            b2Vec2 grown = size;
            if (kind < 6) {  // a step, mostly within its cell
                lower += b2Vec2(random.Range(-0.3f, 0.3f), random.Range(-0.3f, 0.3f));
            } else if (kind == 6) {  // far beyond the crowd
                lower = {random.Range(-90.f, 90.f), random.Range(-90.f, 90.f)};
            } else if (kind == 7) {  // wider and taller than any sorted into the cells, though not too wide for one
                grown = {3.5f, 3.2f};
            } else if (kind == 8) {  // a new one where this was
                entry.link = linkAt(next++);
            }
            entry.filed = {lower, lower + grown};
            grid.Put(entry);
            ++filings;
        }
        lookAround(round);
    }
    // It held for a while, took in every change, and then lapsed for the layers that it held.
    EXPECT_GT(round, 3);
    EXPECT_TRUE(grid.Lapsed(0b10));
    EXPECT_FALSE(grid.Lapsed(0b11));
    EXPECT_FALSE(grid.Covers(1));
    grid.Gathering() = entries;
    grid.Build(0b10, filings);
    EXPECT_FALSE(grid.Lapsed(0b10));
    lookAround(round);
}

}  // namespace
}  // namespace gloam
